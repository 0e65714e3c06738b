// Internal: where layout pixels land on device pixels when a surface has more of them.
//
// Every coordinate of the interface is in layout pixels; a surface painted at scale s has about
// s device pixels for each. The painter, damage and grabs place everything through DeviceBox,
// one control's box at a time, so they all agree to the pixel:
// - A box's edges are mapped from the nearer edge of the box that holds it, so a band one layout
//   pixel in from either side (a window's frame, a border) is the same width on both sides.
// - A rectangle one layout pixel thick is a line: round(s) device pixels thick, laid against
//   the nearer edge of its box, unless it is the whole box.
// - Edges of neighbouring rectangles map to the same device coordinate: nothing is painted twice
//   or missed between them.
// At scale 1 a box is a plain offset, and nothing else happens.
#pragma once

#include "kelmo/control.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

class DeviceBox {
 public:
  // The box of a surface for a `layout`-sized root: round(size * scale) device pixels from (0, 0).
  static DeviceBox Root(Size layout, double scale);

  double Scale() const { return m_scale; }
  // The device pixels the box covers.
  Rectangle Device() const { return m_device; }
  // The device rectangle of r, given in this box's layout coordinates (not clipped to the box).
  Rectangle Map(Rectangle r) const;
  // The box of a child placed at r in this box's coordinates.
  DeviceBox Child(Rectangle r) const { return DeviceBox(m_scale, {r.Width, r.Height}, Map(r)); }
  // A rectangle in this box's layout coordinates whose Map holds every pixel of `device`.
  Rectangle Cover(Rectangle device) const;

 private:
  DeviceBox(double scale, Size layout, Rectangle device);
  // The device coordinate of a layout edge at v along an axis `length` long that lies from
  // `first` to `last` on the device.
  int Edge(int v, int length, int first, int last) const;
  // The device span of [from, to) along such an axis.
  void Span(int from, int to, int length, int first, int last, int& device_from,
            int& device_to) const;

  double m_scale = 1;
  int m_line = 1;  // a one-pixel line's device thickness: round(scale)
  Size m_layout{};
  Rectangle m_device{};
};

// A control's box in its root's surface at `scale`, and the part of that box that can show: cut
// by every ancestor's client area and the root's own box. Built step by step through ChildOrigin,
// as the painter walks down the tree.
struct PlacedBox {
  DeviceBox box;
  Rectangle visible;  // device pixels of the root's surface
};
PlacedBox BoxInRoot(const Control& c, double scale);

}  // namespace Kelmo::detail

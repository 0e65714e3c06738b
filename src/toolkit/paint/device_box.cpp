// Mapping boxes of layout pixels onto device pixels.
#include "toolkit/paint/device_box.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "toolkit/mapping.hpp"

namespace Kelmo::detail {
namespace {

// value * scale rounded to the nearest whole pixel, halves away from zero.
std::int64_t Scaled(std::int64_t value, double scale) {
  return std::llround(static_cast<double>(value) * scale);
}

}  // namespace

DeviceBox::DeviceBox(double scale, Size layout, Rectangle device)
    : m_scale(scale),
      m_line(static_cast<int>(std::lround(scale))),
      m_layout(layout),
      m_device(device) {}

DeviceBox DeviceBox::Root(Size layout, double scale) {
  return DeviceBox(
      scale, layout,
      {0, 0, ClampToInt(Scaled(layout.Width, scale)), ClampToInt(Scaled(layout.Height, scale))});
}

int DeviceBox::Edge(int v, int length, int first, int last) const {
  // From the nearer end; an edge past the middle never lands before the middle's own edge, so
  // the order of edges survives a box whose device size is off by a pixel.
  const std::int64_t half = length / 2;
  if (2 * std::int64_t{v} <= length) return ClampToInt(first + Scaled(v, m_scale));
  const std::int64_t from_last = last - Scaled(std::int64_t{length} - v, m_scale);
  return ClampToInt(std::max(from_last, first + Scaled(half, m_scale)));
}

void DeviceBox::Span(int from, int to, int length, int first, int last, int& device_from,
                     int& device_to) const {
  const bool whole_box = from <= 0 && to >= length;
  if (std::int64_t{to} - from == 1 && !whole_box) {
    if (std::int64_t{from} < std::int64_t{length} - to) {
      device_from = Edge(from, length, first, last);
      device_to = ClampToInt(std::int64_t{device_from} + m_line);
    } else {
      device_to = Edge(to, length, first, last);
      device_from = ClampToInt(std::int64_t{device_to} - m_line);
    }
    return;
  }
  device_from = Edge(from, length, first, last);
  device_to = Edge(to, length, first, last);
}

Rectangle DeviceBox::Map(Rectangle r) const {
  if (m_scale == 1) return r.Offset({m_device.X, m_device.Y});
  if (r.IsEmpty()) return {};
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  Span(r.X, r.Right(), m_layout.Width, m_device.X, m_device.Right(), left, right);
  Span(r.Y, r.Bottom(), m_layout.Height, m_device.Y, m_device.Bottom(), top, bottom);
  return {left, top, ClampToInt(std::int64_t{right} - left),
          ClampToInt(std::int64_t{bottom} - top)};
}

Rectangle DeviceBox::Cover(Rectangle device) const {
  if (m_scale == 1)
    return device.Offset(
        {ClampToInt(-std::int64_t{m_device.X}), ClampToInt(-std::int64_t{m_device.Y})});
  if (device.IsEmpty()) return {};
  // Each end measured from both ends of the box, taking the wider answer and a pixel to spare:
  // lines are thicker than their layout pixel, and boxes may be a pixel off their exact size.
  const auto low = [this](int d, int length, int first, int last) {
    const double from_first = std::floor((static_cast<double>(d) - first) / m_scale);
    const double from_last = length - std::ceil((static_cast<double>(last) - d) / m_scale);
    return std::min(from_first, from_last) - 1;
  };
  const auto high = [this](int d, int length, int first, int last) {
    const double from_first = std::ceil((static_cast<double>(d) - first) / m_scale);
    const double from_last = length - std::floor((static_cast<double>(last) - d) / m_scale);
    return std::max(from_first, from_last) + 1;
  };
  const auto whole = [](double v) { return ClampToInt(static_cast<std::int64_t>(v)); };
  const int left = whole(low(device.X, m_layout.Width, m_device.X, m_device.Right()));
  const int right = whole(high(device.Right(), m_layout.Width, m_device.X, m_device.Right()));
  const int top = whole(low(device.Y, m_layout.Height, m_device.Y, m_device.Bottom()));
  const int bottom = whole(high(device.Bottom(), m_layout.Height, m_device.Y, m_device.Bottom()));
  return {left, top, ClampToInt(std::int64_t{right} - left),
          ClampToInt(std::int64_t{bottom} - top)};
}

PlacedBox BoxInRoot(const Control& c, double scale) {
  const Control* parent = c.Parent();
  if (!parent) {
    const DeviceBox root = DeviceBox::Root(c.Size(), scale);
    return {root, root.Device()};
  }
  const PlacedBox outer = BoxInRoot(*parent, scale);
  const Rectangle client = outer.box.Map(parent->ClientRectangle());
  const Point origin = ChildOrigin(c);
  const DeviceBox box = outer.box.Child({origin.X, origin.Y, c.Width(), c.Height()});
  return {box, box.Device().Intersect(client).Intersect(outer.visible)};
}

}  // namespace Kelmo::detail

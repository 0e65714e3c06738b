// Value types shared by every layer: geometry, colours, system colours and layout enumerations.
#pragma once

#include <cstdint>

namespace Kelmo {

namespace detail {
// A wide result held at the ends of int's range: coordinates far out (a point near INT_MAX, a
// control placed there) stay ordered instead of overflowing.
constexpr int ClampToInt(std::int64_t value) {
  constexpr std::int64_t LOWEST = -2147483647 - 1;
  constexpr std::int64_t HIGHEST = 2147483647;
  return static_cast<int>(value < LOWEST ? LOWEST : (value > HIGHEST ? HIGHEST : value));
}
}  // namespace detail

// A position in pixels; what it is relative to (the screen, a parent's or a control's client
// area) is said where it is used.
struct Point {
  int X = 0, Y = 0;
  bool operator==(const Point&) const = default;
};

// A width and a height in pixels.
struct Size {
  int Width = 0, Height = 0;
  bool operator==(const Size&) const = default;
};

// Half-open: contains X <= x < Right() and Y <= y < Bottom(). Right() and Bottom() stop at the
// ends of int's range.
struct Rectangle {
  int X = 0, Y = 0, Width = 0, Height = 0;
  // X and Y.
  int Left() const { return X; }
  int Top() const { return Y; }
  // X + Width and Y + Height: the first column and row outside the rectangle.
  int Right() const { return detail::ClampToInt(std::int64_t{X} + Width); }
  int Bottom() const { return detail::ClampToInt(std::int64_t{Y} + Height); }
  // Whether p lies inside; the right and bottom edges are outside.
  bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
  // True when it holds no pixel (a width or height of 0 or less).
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  // The common area of two rectangles; empty (all zero) when they do not overlap.
  Rectangle Intersect(const Rectangle& other) const;
  // The smallest rectangle holding both; an empty operand is ignored.
  Rectangle Union(const Rectangle& other) const;
  // Moved by `by`; a corner pushed past the ends of int's range stops there.
  Rectangle Offset(Point by) const {
    return {detail::ClampToInt(std::int64_t{X} + by.X), detail::ClampToInt(std::int64_t{Y} + by.Y),
            Width, Height};
  }
  bool operator==(const Rectangle&) const = default;
};

inline Rectangle Rectangle::Intersect(const Rectangle& other) const {
  const int left = X > other.X ? X : other.X;
  const int top = Y > other.Y ? Y : other.Y;
  const int right = Right() < other.Right() ? Right() : other.Right();
  const int bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

inline Rectangle Rectangle::Union(const Rectangle& other) const {
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return other;
  const int left = X < other.X ? X : other.X;
  const int top = Y < other.Y ? Y : other.Y;
  const int right = Right() > other.Right() ? Right() : other.Right();
  const int bottom = Bottom() > other.Bottom() ? Bottom() : other.Bottom();
  return {left, top, detail::ClampToInt(std::int64_t{right} - left),
          detail::ClampToInt(std::int64_t{bottom} - top)};
}

// Space kept free inside each edge of a control's client area, in pixels (docking respects it).
struct Padding {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const Padding&) const = default;
};

// A straight (not premultiplied) ARGB colour.
struct Color {
  std::uint8_t A = 255, R = 0, G = 0, B = 0;
  // Components outside 0..255 are clamped.
  static Color FromArgb(int a, int r, int g, int b);
  // An opaque colour; components outside 0..255 are clamped.
  static Color FromRgb(int r, int g, int b) { return FromArgb(255, r, g, b); }
  // Fully transparent (every component 0): nothing is drawn in it.
  static Color Transparent() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
};

inline Color Color::FromArgb(int a, int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return {clamp(a), clamp(r), clamp(g), clamp(b)};
}

// The desktop's fixed palette.
namespace SystemColors {
inline Color Control() { return Color::FromRgb(0xF0, 0xF0, 0xF0); }
inline Color ControlLight() { return Color::FromRgb(0xE3, 0xE3, 0xE3); }
inline Color ControlLightLight() { return Color::FromRgb(0xFF, 0xFF, 0xFF); }
inline Color ControlDark() { return Color::FromRgb(0xA0, 0xA0, 0xA0); }
inline Color ControlDarkDark() { return Color::FromRgb(0x69, 0x69, 0x69); }
inline Color ActiveBorder() { return Color::FromRgb(0xB4, 0xB4, 0xB4); }
inline Color ControlText() { return Color::FromRgb(0x00, 0x00, 0x00); }
inline Color GrayText() { return Color::FromRgb(0x6D, 0x6D, 0x6D); }
inline Color WindowFrame() { return Color::FromRgb(0x64, 0x64, 0x64); }
inline Color Desktop() { return Color::FromRgb(0x3A, 0x6E, 0xA5); }
}  // namespace SystemColors

// How a background image fills a control.
enum class ImageLayout { None = 0, Tile = 1, Center = 2, Stretch = 3, Zoom = 4 };
// A label's border; the numbers are not widths: None 0 px, FixedSingle 1 px, Fixed3D 2 px.
enum class BorderStyle { None = 0, FixedSingle = 1, Fixed3D = 2 };
// Docking inside the parent's padding: Left keeps the child's width, Top its height (a strip
// across the top, as a menu bar), Fill takes what is left.
enum class DockStyle { None, Left, Fill, Top };
// Where a label draws its text inside its client area.
enum class ContentAlignment { TopLeft, MiddleLeft, MiddleCenter, MiddleRight };

}  // namespace Kelmo

// The two default column backgrounds, compiled into the library so no file is read at run time.
#include "window/default_backgrounds.hpp"

#include <array>
#include <cstdint>

namespace Kelmo::detail {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Gradient {
  std::string_view key;
  std::array<Rgb, 3> columns;  // left, middle, right; every row repeats them
};

// Stretched over a column, three pixels are enough for a smooth left-to-right shading.
constexpr std::array<Gradient, 2> DEFAULT_BACKGROUNDS{{
    {"PImages.BackgroundImage", {{{0xA6, 0xD2, 0xFF}, {0xC1, 0xE0, 0xFF}, {0xDF, 0xEF, 0xFF}}}},
    {"PText.BackgroundImage", {{{0xDF, 0xEF, 0xFF}, {0xC1, 0xE0, 0xFF}, {0xA6, 0xD2, 0xFF}}}},
}};

constexpr int SIDE = 3;

}  // namespace

std::shared_ptr<Image> DefaultBackground(std::string_view key) {
  for (const Gradient& gradient : DEFAULT_BACKGROUNDS) {
    if (gradient.key != key) continue;
    auto image = Image::Create(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
      for (int x = 0; x < SIDE; ++x) {
        const Rgb& c = gradient.columns[static_cast<std::size_t>(x)];
        image->SetPixel(x, y, Color::FromRgb(c.r, c.g, c.b));
      }
    }
    return image;
  }
  return nullptr;
}

}  // namespace Kelmo::detail

// Internal: the pale blue shading a menu window's columns start with.
#pragma once

#include <memory>
#include <string_view>

#include "kelmo/image.hpp"

namespace Kelmo::detail {

// A new 3 x 3 opaque image for "PImages.BackgroundImage" (lighter to the right) or
// "PText.BackgroundImage" (darker to the right); nullptr for any other key. Each call makes a
// fresh image, so a host that paints over one window's background leaves the others alone.
std::shared_ptr<Image> DefaultBackground(std::string_view key);

}  // namespace Kelmo::detail

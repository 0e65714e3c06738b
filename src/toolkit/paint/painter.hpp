// Internal: the software painter that draws controls into an RGBA image.
// PROVISIONAL (owner: painter work): replace with the real painter.
#pragma once

#include "kelmo/image.hpp"

namespace Kelmo::detail {

class Painter {
 public:
  explicit Painter(Image& target) : m_target(target) {}

 private:
  Image& m_target;
};

}  // namespace Kelmo::detail

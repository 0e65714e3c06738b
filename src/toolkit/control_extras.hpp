// Internal: the parts of a control that most widgets never have, held apart so that a widget
// without them (a menu row's labels) does not pay for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kelmo/control.hpp"
#include "toolkit/child_index.hpp"

namespace Kelmo::detail {

// Made when the first of these is set or asked for.
struct ControlExtras {
  std::string name;
  std::shared_ptr<Image> background_image;
  ImageLayout background_layout = ImageLayout::Tile;
  DockStyle dock = DockStyle::None;
  int layout_suspended = 0;  // SuspendLayout calls not yet resumed
  // How far the contents are scrolled: children are shown this much up and to the left of their
  // location (see ChildOrigin). Set only by the library's own scrolling views.
  Point scroll_offset{};
  int tab_index = 0;
  // Expires when the control is destroyed; lets the desktop hold weak references. Made when the
  // first weak reference is taken.
  std::shared_ptr<Control*> lifetime;
};

// A container's children, made when the first one is added.
struct ChildList {
  std::vector<Control*> items;
  // Where the children lie, for containers with many of them; made on first use.
  std::unique_ptr<ChildIndex> index;
};

}  // namespace Kelmo::detail

// Internal: the one path between a control's coordinates and its parent's, its root's and the
// screen's.
//
// Every conversion (PointToScreen, hit testing, damage, painting, grabs) is built from one step,
// ChildOrigin, so whatever shifts what a parent shows of its children enters the toolkit in one
// place and every mapping follows it. Device pixels (surfaces at a scale) are placed from the
// same steps, by paint/device_box.hpp.
#pragma once

#include "kelmo/control.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::detail {

// Where a child's outer top-left corner lies in its parent's outer coordinates: the parent's
// client origin (inside its border) plus the child's location, less the parent's scroll offset
// (layout pixels; a scrolled view shows its children shifted). Needs a parent.
Point ChildOrigin(const Control& child);

// Where c's outer top-left corner lies in its root's outer coordinates.
Point OriginInRoot(const Control& c);

// Where c's outer top-left corner lies on the screen: its place in the root plus the root's
// location (a Form's place on the screen; a loose tree counts as placed at its root's location).
Point OriginOnScreen(const Control& c);

}  // namespace Kelmo::detail

// Internal: every fixed size of a menu, in layout pixels, in one place.
//
// The rows (menu/), their layout and placement (manager/) and the window (window/) all measure
// against these, so a menu's geometry reads in one file and cannot drift apart between layers.
#pragma once

#include "kelmo/geometry.hpp"

namespace Kelmo::detail::metrics {

// ---- Cells of a row ---------------------------------------------------------------------------
inline constexpr int ROW_HEIGHT = 20;                 // every cell of a row, once laid out
inline constexpr Size IMAGE_CELL{28, ROW_HEIGHT};     // the icon cell, left
inline constexpr Size NAME_CELL{106, ROW_HEIGHT};     // the name cell before its first layout
inline constexpr Size SHORTCUT_CELL{60, ROW_HEIGHT};  // shortcut text or submenu mark, right
inline constexpr int SHORTCUT_ROOM = 8;  // the shortcut column leaves this after its text
// The widest shortcut column: a longer shortcut text is cut to end in an ellipsis, as names are.
inline constexpr int MAX_SHORTCUT_WIDTH = 160;
inline constexpr int SEPARATOR_HEIGHT = 2;                // the line of a separator
inline constexpr int SEPARATOR_INDENT = 4;                // separators start this far into the text
inline constexpr int ENTRY_GAP = 2;                       // space under every entry
inline constexpr int ROW_PITCH = ROW_HEIGHT + ENTRY_GAP;  // from one row's top to the next's

// ---- Name column -------------------------------------------------------------------------------
// A name cell is its name's width (up to MAX_NAME_WIDTH) and the gap that keeps it off the
// shortcut text, and at least MIN_NAME_WIDTH; a longer name is cut to end in an ellipsis.
inline constexpr int MIN_NAME_WIDTH = 100;  // narrowest name column, gap included
inline constexpr int MAX_NAME_WIDTH = 300;  // widest name shown whole
inline constexpr int NAME_GAP = 12;         // from the end of every name to the shortcut column

// ---- Window -----------------------------------------------------------------------------------
inline constexpr Size CLIENT_SIZE{196, 168};  // a new window, before layout sizes it
inline constexpr Size MINIMUM_SIZE{10, 10};
inline constexpr int FRAME = 1;                        // the dark line round the window
inline constexpr int IMAGES_WIDTH = IMAGE_CELL.Width;  // the icon column
inline constexpr int SUBMENU_OVERLAP = 3;  // a submenu covers its parent's near edge by this

// ---- Edge bands: leaving from these closes menus ------------------------------------------------
inline constexpr int PANEL_BAND = 2;     // along a column's outer edges
inline constexpr int LEFT_BAND = 4;      // first columns of the icon cell
inline constexpr int RIGHT_BAND = 7;     // last columns of a command row's shortcut cell
inline constexpr int VERTICAL_BAND = 2;  // top and bottom rows of a cell at the menu's edge
// Only the first entry of a menu starts above this, and only its last row ends below the window
// height minus this.
inline constexpr int FIRST_ENTRY_TOP = 2;
inline constexpr int LAST_ENTRY_MARGIN = 6;

// ---- Scrolling a menu taller than its screen ----------------------------------------------------
inline constexpr int STRIP_HEIGHT = 12;     // the scroll strips at the top and bottom
inline constexpr int STRIP_SCROLL_MS = 50;  // one row per this while the pointer rests on a strip
inline constexpr int WHEEL_ROWS = 3;        // rows per wheel notch

}  // namespace Kelmo::detail::metrics

// Internal to the SDL2 backend: how many device pixels the display has per layout pixel.
#pragma once

namespace Kelmo::Sdl::display {

// The display's scale, with SDL's video started: KELMO_SCALE when it holds a scale from 1 to 4;
// otherwise, on X11, the X resource Xft.dpi (which desktops set for their scaling and every X
// toolkit follows), elsewhere the DPI SDL reports for the primary display; 96 dots per inch are
// a scale of 1, rounded to the nearest quarter within 1 to 4. 1 when nothing says. A KELMO_SCALE
// that holds no usable scale is reported as a mistake of `call` (nullptr: not reported).
double Scale(const char* call);

}  // namespace Kelmo::Sdl::display

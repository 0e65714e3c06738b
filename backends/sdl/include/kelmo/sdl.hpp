// The SDL2 display backend: real windows, real pointer and real time for Kelmo's desktop.
#pragma once

#include <functional>

#include "kelmo/control.hpp"
#include "kelmo/export.hpp"
#include "kelmo/geometry.hpp"

namespace Kelmo::Sdl {

// True when SDL can open its video subsystem on a real display here. SDL's drivers that show
// nothing (offscreen, dummy) count only when SDL_VIDEODRIVER names them. Safe to call before
// Run; it leaves SDL shut down again.
[[nodiscard]] KELMO_API bool Available();

// Shows mainWindow and runs the user-interface loop until its window is closed, or the Form is
// hidden or destroyed. Every Form shown meanwhile gets a native window: borderless Forms as pop-ups
// that take no focus and no taskbar button, the others as ordinary decorated windows. Pointer
// motion goes through Desktop::FollowPointer and buttons through Click, keys and typed text
// through PressKey, and the keyboard focus leaving every window of the application calls
// ApplicationDeactivated; the toolkit's timers run on the real clock, and an exception escaping
// a handler is reported through the diagnostic handler without stopping the loop. Returns 0, or
// at once 1 with one diagnostic when there is no display to run on.
KELMO_API int Run(Form& mainWindow);

// Called with the screen position of every right-button click during Run. The toolkit itself
// knows one button only, so a host that wants context menus listens here. nullptr removes it.
KELMO_API void SetRightClickHandler(std::function<void(Point screen)> handler);

}  // namespace Kelmo::Sdl

// The SDL2 display backend: real windows, real pointer and real time for Kelmo's desktop.
//
// Two ways to use it. A program that has no loop of its own calls Run, which owns the loop until
// the main window closes. A program that already runs an SDL loop (a game, a tool with its own
// canvas) keeps it and hands Kelmo its share, once per turn:
//
//   if (!Kelmo::Sdl::Start()) return 1;            // after or instead of the host's SDL_Init
//   while (running) {
//     SDL_Event event;
//     while (SDL_PollEvent(&event)) {
//       if (Kelmo::Sdl::ProcessEvent(event)) continue;   // Kelmo's: the host skips it
//       ...                                              // the host's own handling
//     }
//     Kelmo::Sdl::Update();                        // timers, Kelmo's windows, their pixels
//     ...                                          // the host draws its own windows
//   }
//   Kelmo::Sdl::Stop();                            // before the host's SDL_Quit
//
// Run is that same loop over the same calls. None of these calls throws: an exception escaping
// a handler is reported through the diagnostic handler and the loop carries on. They belong to
// the thread that runs SDL's events.
#pragma once

#include <functional>
#include <optional>

#include "kelmo/control.hpp"
#include "kelmo/export.hpp"
#include "kelmo/geometry.hpp"

// SDL's own declaration comes from SDL.h, which only the host's code and the backend include.
union SDL_Event;

namespace Kelmo::Sdl {

// True when SDL can open its video subsystem on a real display here. SDL's drivers that show
// nothing (offscreen, dummy) count only when SDL_VIDEODRIVER names them (as an environment
// variable or a hint). SDL 2 cannot place pop-up windows on Wayland: unless a driver is named,
// a Wayland desktop's X server (DISPLAY) is used, and Wayland alone counts as no display. Safe to
// call before Run or Start; it leaves SDL as it found it.
[[nodiscard]] KELMO_API bool Available();

// Device pixels per layout pixel on the display, as Run and Start set it through
// Desktop::SetScale: the environment variable KELMO_SCALE when it holds a scale from 1 to 4 (Run
// and Start report one that does not); otherwise, on X11, the X resource Xft.dpi that desktops
// set for their scaling, elsewhere the DPI SDL reports for the primary display, at 96 dots per
// inch to 1 and rounded to a quarter within 1 to 4; 1 with no display, or when the display says
// nothing. Lets a host choose pictures for the density before Run (an image list given images
// twice its ImageSize stays crisp at 200 %). Leaves SDL as it found it.
[[nodiscard]] KELMO_API double DisplayScale();

// Shows mainWindow and runs the user-interface loop until its window is closed, SDL is asked to
// quit, or the Form is hidden or destroyed. Every Form shown meanwhile gets a native window of
// its layout bounds in the display's device pixels: borderless Forms as pop-ups that take no
// focus and no taskbar button, the others as ordinary decorated windows. Pointer motion goes
// through Desktop::FollowPointer and buttons through Click, keys and typed text through
// PressKey, and the keyboard focus leaving every window of the application calls
// ApplicationDeactivated; the toolkit's timers run on the real clock. Between turns the loop
// sleeps until input comes or the next running timer is due, so an idle program costs nothing.
// Returns 0, or at once 1 with one diagnostic when there is no display to run on (see Available)
// or the backend was already started.
KELMO_API int Run(Form& mainWindow);

// Starts the backend inside a host's own SDL loop. Uses the host's SDL video when the host has
// initialised it (whatever its driver), and otherwise initialises it, failing where Run would
// find no display. Sets the desktop's scale to DisplayScale(), as Run does. Hints the backend
// needs (a first click on a pop-up counts, no pointer capture, software window surfaces) are set
// unless the host or the environment already set them. Returns false with one diagnostic when
// there is no display or the backend is already started.
[[nodiscard]] KELMO_API bool Start();

// Hands one SDL event to the backend; returns true when it was Kelmo's, so the host skips it.
// Pointer and window events of Kelmo's own windows are Kelmo's. Those of the host's windows are
// the host's and reach it untouched; the backend only watches them to keep what a person sees
// consistent: a button press in a host window closes the open menus (so hand each event over
// before acting on it, and a menu the host opens from that press stays open), the pointer moving
// there is the pointer outside Kelmo's windows, and the host's windows losing the keyboard to
// another application closes the open menus. A key is Kelmo's when one of its windows took it:
// keys typed in Kelmo's windows, and while a Kelmo pop-up is open also in the host's (pop-ups do
// not take the keyboard focus), go to Kelmo's windows first; a character key (no Ctrl or Alt) is
// then Kelmo's as an open menu takes every character. Every other key, key releases included, is
// the host's. Events of no window (SDL_QUIT, a display change, the host's own events) are the
// host's. Call it for each event as it is polled: the backend peeks at the next queued event to
// tell a pointer leaving a window from one stopping at its edge. False, with a diagnostic,
// before Start.
KELMO_API bool ProcessEvent(const SDL_Event& event);

// Once per turn of the host's loop, after its events: moves the toolkit's clock to the real
// time (firing due timers), notices the keyboard leaving the application, makes the native
// windows match the visible Forms and copies their repainted pixels to the screen. It does not
// wait: the host's loop decides how it waits for its events. A diagnostic before Start.
KELMO_API void Update();

// Destroys the backend's native windows and gives back the SDL video it started with (SDL shuts
// down fully only when the host uses nothing else of it). The Forms stay as they are; Start
// again shows the visible ones anew. A diagnostic when not started, or when called from a
// handler inside ProcessEvent or Update (stop after they return).
KELMO_API void Stop();

// Where a pointer event (motion or button, of any window, the host's included) happened, in the
// screen coordinates that Kelmo uses (layout pixels, whatever the display's scale): the point to
// give showMenu(Point, ...) for a context menu. std::nullopt for other events and for a window
// that no longer exists.
[[nodiscard]] KELMO_API std::optional<Point> ScreenPoint(const SDL_Event& event);

// Called with the screen position of every right-button click on one of Kelmo's windows (all
// of the application's windows under Run). The toolkit itself knows one button only, so a host
// that wants context menus listens here; a host window's own right-clicks stay the host's, which
// opens menus from them with showMenu(Point, ...) in screen coordinates. nullptr removes it.
KELMO_API void SetRightClickHandler(std::function<void(Point screen)> handler);

}  // namespace Kelmo::Sdl

// The one display: windows in their order, pointer routing, the clock and pixel grabs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/event.hpp"
#include "kelmo/export.hpp"
#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"

namespace Kelmo {

// A window's pixels handed to a display backend: the whole surface and the area repainted since
// the window's previous frame (empty when nothing changed), both in device pixels.
struct WindowFrame {
  const Image* pixels = nullptr;
  Rectangle damage{};
};

// The per-process display. Headless by default: the screen is a rectangle, the clock moves only
// through AdvanceTime, and pixels exist only in grabs. A display backend drives the same object
// with real input, real time and real windows.
class KELMO_API Desktop {
 public:
  static Desktop& Current();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The first of Screens().
  Rectangle PrimaryScreenBounds() const;
  // SetScreens({r}). Headless default 1024 x 768 at (0, 0); a backend sets the real screen's
  // bounds. Bounds without area are refused with a diagnostic.
  void SetPrimaryScreenBounds(Rectangle r);
  // Every screen's bounds in desktop coordinates; the first is the primary screen. Never empty.
  std::vector<Rectangle> Screens() const;
  // Replaces the screens (a backend follows the displays). An empty list, or one with bounds
  // without area, is refused with a diagnostic and changes nothing.
  void SetScreens(std::vector<Rectangle> screens);
  // The screen holding `p`: the first in Screens() that contains it, or the primary screen when
  // none does.
  Rectangle ScreenOf(Point p) const;

  // Visible windows, front to back (the most recently brought to front first).
  std::vector<Form*> VisibleWindows() const;
  // The front-most visible window containing the screen point, or nullptr.
  Form* WindowAt(Point screen) const;
  // What would receive pointer events at the screen point: the front-most visible control under
  // it, clipped to each parent's client area; a disabled control passes to its parent.
  Control* ControlAt(Point screen) const;

  // Pointer input in screen coordinates; backends, tests and automation all come through here.
  // When the target changes the old one gets MouseLeave before the new one gets MouseEnter; then
  // the target gets MouseMove in its client coordinates.
  void MovePointer(Point screen);
  // Raises Clicking with the screen point, then MovePointer(screen), then Click on the target.
  // An exception from a handler reaches the caller; the desktop stays consistent.
  void Click(Point screen);
  // The pointer left every window: MouseLeave to the hovered control.
  void PointerLeave();
  // The pointer travelled in a straight line to `screen`. The line's pixels are walked in
  // Bresenham order, both ends included; at the first one that is not over the control under the
  // pointer (as ControlAt sees it), that control first gets a MouseMove at the pixel before.
  // Then everything happens as for MovePointer(screen). Controls the line crosses later get
  // nothing. A fast pointer thus still shows the control it leaves where it left.
  void SweepPointer(Point screen);
  // How a display backend reports a real pointer sample. When the line to `screen` ends outside
  // the window the pointer is in and outside every window in front of that one, the pointer has
  // left the window between two samples: every control of the window that the line crosses sees
  // it pass as a slow pointer's samples would show it (its MouseEnter, a MouseMove at the last
  // pixel of its stretch, its MouseLeave), then MovePointer(screen). Otherwise it is
  // SweepPointer(screen), so moving onto a window in front crosses nothing on the way.
  void FollowPointer(Point screen);
  // The wheel turned `notches` (positive away from the user) with the pointer at `screen`:
  // MouseWheel goes to the control under the point, then to each of its ancestors up to its
  // window. Handlers may scroll what shows; the pointer's hover then follows what is under it
  // now, as after a move. Zero notches raise nothing.
  void Wheel(Point screen, int notches);
  Point PointerPosition() const;
  // The control that last got MouseEnter without MouseLeave, or nullptr.
  Control* Hovered() const;

  // Keyboard input. Raises KeyDown on the front-most visible window, then on each visible window
  // behind it in turn, until a handler sets Handled; returns whether one did. Handled is cleared
  // before the first window sees the key. An exception from a handler reaches the caller.
  bool PressKey(const KeyEventArgs& key);
  // The same with no modifiers.
  bool PressKey(Key key, char32_t character = 0);
  // The keyboard went to another application: raises Deactivated.
  void ApplicationDeactivated();

  // Raised by Click before the click is routed, with the point in screen coordinates, so that
  // pop-ups can close when a click lands outside them.
  Event<Desktop, MouseEventArgs> Clicking;
  // Raised by ApplicationDeactivated.
  Event<Desktop, EventArgs> Deactivated;
  // Raised by every MovePointer once the move is routed, with the pointer's position in screen
  // coordinates, wherever it lies, so that pop-ups can follow a pointer that travels outside
  // every window.
  Event<Desktop, MouseEventArgs> PointerMoved;

  std::int64_t NowMs() const;
  // Moves the clock forward by ms, firing every due tick in time order (also ticks of timers
  // that a handler starts during the advance). Negative values, and values that would take the
  // clock past its end (some 292 million years on), are refused with a diagnostic.
  void AdvanceTime(std::int64_t ms);

  // Pixel density. Every coordinate and size of the interface is in layout pixels and stays so;
  // window surfaces, grabs and the screen grab have `scale` device pixels per layout pixel
  // (round(size * scale) of them): text is rasterised at the scaled size, images are drawn
  // smoothly at it, one-pixel lines are round(scale) pixels thick. 1 by default.
  double Scale() const;
  // 1 to 4, fractional scales included (1.25, 1.5, 1.75); anything else is refused with a
  // diagnostic and changes nothing. Applies at once to every window: each is painted whole at
  // its next frame or grab. A display backend sets the display's own scale.
  void SetScale(double scale);

  // The control as drawn, at its own size in device pixels (round(size * Scale())), with whatever
  // shows through transparent parts; nullptr (with a diagnostic) when the control is too large
  // to hold as one image.
  std::shared_ptr<Image> Grab(const Control& c);
  // The primary screen with every visible window composited, back to front, in device pixels as
  // a display at Scale() shows them: a window's corner at p lies at round(p * Scale()), counted
  // from the screen corner's own place there.
  std::shared_ptr<Image> GrabScreen();

  // For display backends: repaints what is damaged in the window and returns its surface, in
  // device pixels at Scale().
  WindowFrame RenderWindow(Form& window);

  // Internal state, shared by the toolkit's routing, timer and painting code.
  struct State;
  State& Internal() { return *m_state; }

 private:
  Desktop();
  ~Desktop();
  // MovePointer's routing: Leave, Enter and Move as the target changes.
  void RoutePointer(Point screen);
  std::unique_ptr<State> m_state;
};

class KELMO_API Screen {
 public:
  // Desktop::Current().PrimaryScreenBounds().
  static Rectangle PrimaryBounds();
};

}  // namespace Kelmo

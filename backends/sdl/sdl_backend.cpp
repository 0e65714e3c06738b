// The SDL2 backend: translates SDL's windows, pointer events and clock into Desktop calls.
//
// The backend owns no toolkit state. For each event it feeds pointer and key input to the
// desktop in screen coordinates; once per turn of the loop it moves the desktop's clock by the
// real time that passed, makes the native windows match the visible Forms (place, size,
// visibility, order), and copies the damaged part of each window's pixels to the screen.
// Routing, timers and painting are the toolkit's own code, the same that runs headless. The loop
// itself is either Run's or a host's: both make the same calls.
//
// SDL counts in the display's device pixels, the toolkit in layout pixels: the desktop's scale
// (the display's, set as the backend starts) converts between them at this boundary only.
#include "kelmo/sdl.hpp"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "display_scale.hpp"
#include "input_wait.hpp"
#include "kelmo/desktop.hpp"
#include "kelmo/diagnostics.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/desktop_state.hpp"
#include "toolkit/text/utf8.hpp"

namespace Kelmo::Sdl {
namespace {

static_assert(sizeof(Color) == 4, "window pixels are copied as packed A, R, G, B bytes");

// A Form's native window and what the backend last told SDL about it.
struct NativeWindow {
  SDL_Window* window = nullptr;
  Rectangle placed{};           // device pixels last given to SDL (or adopted from it)
  bool shown = false;           // SDL_ShowWindow called and not yet hidden
  bool needs_full_copy = true;  // the window surface is new or lost its contents
  bool cut_reported = false;    // the diagnostic for a window larger than SDL takes was given
  int disposed_handler = 0;
};

// Everything the backend holds between Start and Stop.
struct Backend {
  // Set by Run: its loop ends when this Form closes, and diagnostics name Run.
  bool under_run = false;
  Form* main_window = nullptr;
  bool main_window_closed = false;  // the user closed main_window's native window
  // How many Run, ProcessEvent and Update calls are under way; Stop is refused until none.
  int busy = 0;
  std::unordered_map<Form*, NativeWindow> windows;
  Form* front = nullptr;  // the front-most visible Form at the last sync
  // The control under a left-button press; a release over the same control is a click.
  detail::ControlRef pressed;
  std::uint64_t last_tick = 0;
  double scale = 1;  // the desktop's scale when the screen's bounds were last read
  // A window of ours lost the keyboard focus in this batch of events; if none has it at the end
  // of the batch, it went to another application.
  bool focus_lost = false;
  // The window (the host's or ours, by SDL id) that had the keyboard when a pop-up was last
  // shown over it; the keyboard goes back there when a pop-up that took it hides.
  std::uint32_t focus_before_popup = 0;
};

// The started backend, or nullptr. The slot is never destroyed: a host that ends without Stop
// may still destroy Forms among its own static objects, whose windows then tell the backend.
std::unique_ptr<Backend>& Instance() {
  static auto* backend = new std::unique_ptr<Backend>;
  return *backend;
}

// Counts a Run, ProcessEvent or Update call in progress for as long as it lives.
class BusyScope {
 public:
  explicit BusyScope(Backend& backend) : m_backend(backend) { ++m_backend.busy; }
  ~BusyScope() { --m_backend.busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Backend& m_backend;
};

// The public call a diagnostic names: under Run, every piece of the loop is Run's.
const char* CallName(const Backend& backend, const char* call) {
  return backend.under_run ? "Sdl::Run" : call;
}

std::function<void(Point)>& RightClickHandler() {
  static std::function<void(Point)> handler;
  return handler;
}

// Runs one piece of host-reachable work; an exception that escapes a handler is reported and
// the loop carries on, as a desktop application's message loop would after showing the error.
template <class Work>
void Guarded(const char* what, Work&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ReportDiagnostic(std::string(what) + ": an event handler threw: " + e.what());
  } catch (...) {
    ReportDiagnostic(std::string(what) + ": an event handler threw a non-standard exception");
  }
}

Form* FormOf(Backend& backend, std::uint32_t window_id) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (window == nullptr) return nullptr;
  for (auto& [form, native] : backend.windows) {
    if (native.window == window) return form;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout and device pixels

int ClampedRound(double v) {
  return static_cast<int>(std::clamp<double>(std::round(v), INT_MIN, INT_MAX));
}

// A layout coordinate or length on the display: round(v * scale), as the toolkit sizes surfaces.
int ToDevice(int v) { return ClampedRound(v * Desktop::Current().Scale()); }

Rectangle ToDevice(Rectangle r) {
  return {ToDevice(r.X), ToDevice(r.Y), ToDevice(r.Width), ToDevice(r.Height)};
}

// The layout pixel holding a device pixel's centre.
int ToLayout(int device) {
  return static_cast<int>(std::clamp<double>(
      std::floor((device + 0.5) / Desktop::Current().Scale()), INT_MIN, INT_MAX));
}

// A device coordinate inside a window plus the window's own: saturated, since an event's fields
// can hold anything a program made up.
int Offset(int origin, int coordinate) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{origin} + coordinate, INT_MIN, INT_MAX));
}

// SDL reports pointer positions inside a window; the desktop routes by screen position.
Point ToScreen(std::uint32_t window_id, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  int left = 0;
  int top = 0;
  if (window != nullptr) SDL_GetWindowPosition(window, &left, &top);
  return {ToLayout(Offset(left, x)), ToLayout(Offset(top, y))};
}

// Where a motion sample that SDL reports just before the pointer leaves its window really
// points to. SDL clamps that sample to the window's border, so a pointer that jumped well outside
// seems to stop on the border; moving the clamped coordinates one pixel outward puts the sample
// past the edge the pointer crossed, which is what tells the desktop that it left.
Point PastTheBorder(std::uint32_t window_id, int x, int y) {
  int width = 0;
  int height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(window_id))
    SDL_GetWindowSize(window, &width, &height);
  if (x <= 0) x = -1;
  if (y <= 0) y = -1;
  if (width > 0 && x >= width - 1) x = width;
  if (height > 0 && y >= height - 1) y = height;
  return ToScreen(window_id, x, y);
}

// True when the next queued event says the pointer left this window: the motion at hand is then
// the crossing SDL reports as the pointer leaves.
bool LeavesNext(std::uint32_t window_id) {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) != 1) return false;
  return next.window.windowID == window_id && next.window.event == SDL_WINDOWEVENT_LEAVE;
}

// The toolkit's name for a key that is not text, if it has one.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    default:
      break;
  }
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  return std::nullopt;
}

KeyEventArgs KeyArgs(Key key, char32_t character, std::uint16_t modifiers) {
  KeyEventArgs args;
  args.KeyCode = key;
  args.Character = character;
  args.Shift = (modifiers & KMOD_SHIFT) != 0;
  args.Ctrl = (modifiers & KMOD_CTRL) != 0;
  args.Alt = (modifiers & KMOD_ALT) != 0;
  return args;
}

bool CommandModifier(std::uint16_t modifiers) { return (modifiers & (KMOD_CTRL | KMOD_ALT)) != 0; }

// Text typed without Ctrl or Alt arrives as text input, one character per code point; a space
// is the Space key, which the key event already reported. Returns whether a window handled one.
bool OnText(std::string_view utf8) {
  const std::uint16_t modifiers = SDL_GetModState();
  if (CommandModifier(modifiers)) return false;
  bool handled = false;
  detail::ForEachCodePoint(utf8, [&](char32_t character) {
    if (character != U' ')
      handled |= Desktop::Current().PressKey(KeyArgs(Key::Character, character, modifiers));
  });
  return handled;
}

// Keys with a name go through as such. With Ctrl or Alt held a printable key is a character
// (a shortcut such as Alt+F), taken from the key since no text input comes with it everywhere.
// Returns whether a window handled it.
bool OnKey(const SDL_KeyboardEvent& event) {
  const std::uint16_t modifiers = event.keysym.mod;
  if (const std::optional<Key> key = KeyOf(event.keysym.sym)) {
    return Desktop::Current().PressKey(KeyArgs(*key, 0, modifiers));
  }
  if (CommandModifier(modifiers) && event.keysym.sym > SDLK_SPACE &&
      event.keysym.sym < SDLK_DELETE) {
    return Desktop::Current().PressKey(
        KeyArgs(Key::Character, static_cast<char32_t>(event.keysym.sym), modifiers));
  }
  return false;
}

// Every display's bounds in layout pixels (as many whole ones as its device pixels hold), the
// primary display (SDL's first) first. Called at start and whenever the displays change.
void ReadScreenBounds(Backend& backend) {
  Desktop& desktop = Desktop::Current();
  backend.scale = desktop.Scale();
  std::vector<Rectangle> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int display = 0; display < count; ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    screens.push_back({ToLayout(bounds.x), ToLayout(bounds.y),
                       static_cast<int>(bounds.w / backend.scale),
                       static_cast<int>(bounds.h / backend.scale)});
  }
  if (!screens.empty()) desktop.SetScreens(std::move(screens));
}

// ---------------------------------------------------------------------------------------------
// Native windows

void Forget(Backend& backend, Form* form) {
  auto it = backend.windows.find(form);
  if (it == backend.windows.end()) return;
  SDL_DestroyWindow(it->second.window);
  backend.windows.erase(it);
  if (backend.front == form) backend.front = nullptr;
}

// SDL refuses windows larger than this on any side ("Window is too large").
constexpr int LARGEST_NATIVE_SIDE = 16384;

// The size SDL is given for a window placed at `placed`: what it takes, and never empty. A window
// beyond the limit (a menu of a thousand rows unfitted) shows its first 16384 pixels, which is
// more than any screen holds; what lies below is reported once rather than the window refused.
int NativeSide(int side) { return std::clamp(side, 1, LARGEST_NATIVE_SIDE); }

void ReportCut(Backend& backend, const Form& form, NativeWindow& native) {
  const Rectangle placed = native.placed;
  if (native.cut_reported ||
      (placed.Width <= LARGEST_NATIVE_SIDE && placed.Height <= LARGEST_NATIVE_SIDE))
    return;
  native.cut_reported = true;
  ReportDiagnostic(std::string(CallName(backend, "Sdl::Update")) + ": window '" + form.Name() +
                   "' is " + std::to_string(placed.Width) + "x" + std::to_string(placed.Height) +
                   " device pixels; the display takes at most " +
                   std::to_string(LARGEST_NATIVE_SIDE) +
                   " a side, so only that much of it shows (fit menus to the screen to scroll "
                   "the rest)");
}

NativeWindow* Create(Backend& backend, Form& form) {
  const Rectangle placed = ToDevice(form.Bounds());
  // A pop-up must not take the host's focus or show in the task bar; SDL turns these flags
  // into an override-redirect menu window on X11.
  const std::uint32_t flags =
      SDL_WINDOW_HIDDEN |
      (form.Borderless() ? SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                               SDL_WINDOW_ALWAYS_ON_TOP
                         : 0);
  const std::string title = form.Name().empty() ? "Kelmo" : form.Name();
  SDL_Window* window = SDL_CreateWindow(title.c_str(), placed.X, placed.Y, NativeSide(placed.Width),
                                        NativeSide(placed.Height), flags);
  if (window == nullptr) {
    ReportDiagnostic(std::string(CallName(backend, "Sdl::Update")) + ": cannot create window '" +
                     form.Name() + "': " + SDL_GetError() + "; it is hidden");
    return nullptr;
  }
  NativeWindow native;
  native.window = window;
  native.placed = placed;
  // The Form may be destroyed at any time by its owner; its native window goes with it.
  native.disposed_handler = form.Disposed +=
      [&backend, form_ptr = &form](Control*, const EventArgs&) { Forget(backend, form_ptr); };
  NativeWindow& kept = backend.windows.emplace(&form, native).first->second;
  ReportCut(backend, form, kept);
  return &kept;
}

// A decorated window may be moved by the user or placed elsewhere by the window manager; the
// Form then adopts the real place so that routing by screen position stays right. Pop-ups are
// placed only by the program.
void AdoptNativePlace(Form& form, NativeWindow& native) {
  if (form.Borderless() || ToDevice(form.Bounds()) != native.placed) return;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(native.window, &x, &y);
  if (x == native.placed.X && y == native.placed.Y) return;
  form.SetLocation({ToLayout(x), ToLayout(y)});
  native.placed = ToDevice(form.Bounds());
}

void Show(Form& form, NativeWindow& native) {
  // Asks SDL not to activate a pop-up as it appears, so the keyboard focus stays with the host's
  // window. Where SDL cannot honour this, a window manager still never focuses the
  // override-redirect pop-ups; only a bare X server without one lets them take the focus. The
  // hint is SDL's for every window, so a host's own windows get back what it said before.
  const char* before = SDL_GetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
  const std::optional<std::string> saved =
      before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, form.Borderless() ? "1" : "0");
  SDL_ShowWindow(native.window);
  if (saved) {
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, saved->c_str());
  } else {
    SDL_ResetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
  }
  native.shown = true;
  native.needs_full_copy = true;
}

// Brings an already visible window to the front. Raising a pop-up through SDL would also
// activate it and take the focus from the host; mapping it again puts it on top without that.
void BringToFront(Form& form, NativeWindow& native) {
  if (!form.Borderless()) {
    SDL_RaiseWindow(native.window);
    return;
  }
  SDL_HideWindow(native.window);
  Show(form, native);
}

// Notes which window has the keyboard as a pop-up appears, unless a pop-up of ours has it.
void RememberFocus(Backend& backend) {
  SDL_Window* focused = SDL_GetKeyboardFocus();
  if (focused == nullptr) return;
  const Form* form = FormOf(backend, SDL_GetWindowID(focused));
  if (form == nullptr || !form->Borderless()) backend.focus_before_popup = SDL_GetWindowID(focused);
}

// Returns whether it hid a window SDL would not make: what hiding it changed (its submenus hidden
// with it, a menu its closing shows) is for another pass.
bool SyncWindows(Backend& backend) {
  // A host that sets another scale meanwhile gets the screen, and every window, in its pixels.
  if (Desktop::Current().Scale() != backend.scale) ReadScreenBounds(backend);
  const std::vector<Form*> visible = Desktop::Current().VisibleWindows();
  Form* front = visible.empty() ? nullptr : visible.front();
  bool front_newly_shown = false;
  std::vector<Form*> refused;
  for (Form* form : visible) {
    auto it = backend.windows.find(form);
    NativeWindow* native = it != backend.windows.end() ? &it->second : Create(backend, *form);
    if (native == nullptr) {
      refused.push_back(form);
      continue;
    }
    AdoptNativePlace(*form, *native);
    const Rectangle placed = ToDevice(form->Bounds());
    if (placed.X != native->placed.X || placed.Y != native->placed.Y) {
      SDL_SetWindowPosition(native->window, placed.X, placed.Y);
    }
    const bool resized =
        placed.Width != native->placed.Width || placed.Height != native->placed.Height;
    if (resized) {
      SDL_SetWindowSize(native->window, NativeSide(placed.Width), NativeSide(placed.Height));
      native->needs_full_copy = true;
    }
    native->placed = placed;
    if (resized) ReportCut(backend, *form, *native);
    if (!native->shown) {
      if (form->Borderless()) RememberFocus(backend);
      Show(*form, *native);
      if (form == front) front_newly_shown = true;
    }
  }
  SDL_Window* focused = SDL_GetKeyboardFocus();
  bool focus_hidden = false;
  for (auto& [form, native] : backend.windows) {
    if (native.shown && std::find(visible.begin(), visible.end(), form) == visible.end()) {
      // Hidden, not destroyed: the next Show reuses the window.
      SDL_HideWindow(native.window);
      native.shown = false;
      focus_hidden = focus_hidden || native.window == focused;
    }
  }
  // On an X server without a window manager SDL gives every window it shows the keyboard, and
  // hiding one leaves the keyboard with no window at all: keys would go nowhere and the
  // application would seem to lose the focus. The window that had it before the pop-ups takes it
  // back, or else the front-most window left.
  if (focus_hidden) {
    SDL_Window* back = SDL_GetWindowFromID(backend.focus_before_popup);
    if (back == nullptr || (SDL_GetWindowFlags(back) & SDL_WINDOW_SHOWN) == 0) {
      auto it = front != nullptr ? backend.windows.find(front) : backend.windows.end();
      back = it != backend.windows.end() ? it->second.window : nullptr;
    }
    if (back != nullptr) SDL_SetWindowInputFocus(back);
  }
  // A newly shown window is mapped on top anyway; one brought forward while visible is raised.
  if (front != nullptr && front != backend.front && !front_newly_shown) {
    auto it = backend.windows.find(front);
    if (it != backend.windows.end()) BringToFront(*front, it->second);
  }
  backend.front = front;
  // A window SDL would not make is hidden, so the desktop never lists as visible, nor routes the
  // pointer to, a window nobody can see. Hiding one may hide others (a menu's submenus), so each
  // is looked up again first.
  for (Form* form : refused) {
    const std::vector<Form*> now = Desktop::Current().VisibleWindows();
    if (std::find(now.begin(), now.end(), form) != now.end()) form->Hide();
  }
  return !refused.empty();
}

// Copies the window's repainted area to its native surface and shows it.
void Present(Form& form, NativeWindow& native) {
  const WindowFrame frame = Desktop::Current().RenderWindow(form);
  if (frame.pixels == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(native.window);
  if (surface == nullptr) return;
  const Rectangle whole{0, 0, std::min(frame.pixels->Width(), surface->w),
                        std::min(frame.pixels->Height(), surface->h)};
  const Rectangle area = native.needs_full_copy ? whole : frame.damage.Intersect(whole);
  if (area.IsEmpty()) return;

  const int source_pitch = frame.pixels->Width() * static_cast<int>(sizeof(Color));
  // Offsets in std::ptrdiff_t: a large window's byte offset can pass what an int holds.
  const auto* source = reinterpret_cast<const std::uint8_t*>(frame.pixels->Pixels().data()) +
                       std::ptrdiff_t{area.Y} * source_pitch +
                       std::ptrdiff_t{area.X} * static_cast<std::ptrdiff_t>(sizeof(Color));
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                 std::ptrdiff_t{area.Y} * surface->pitch +
                 std::ptrdiff_t{area.X} * surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.Width, area.Height, SDL_PIXELFORMAT_ARGB32, source, source_pitch,
                    surface->format->format, target, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  const SDL_Rect rect{area.X, area.Y, area.Width, area.Height};
  SDL_UpdateWindowSurfaceRects(native.window, &rect, 1);
  native.needs_full_copy = false;
}

void PresentAll(Backend& backend) {
  for (Form* form : Desktop::Current().VisibleWindows()) {
    auto it = backend.windows.find(form);
    if (it != backend.windows.end() && it->second.shown) Present(*form, it->second);
  }
}

// ---------------------------------------------------------------------------------------------
// Events of Kelmo's windows

void OnWindowEvent(Backend& backend, Form& form, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE: {
      // SDL reports the crossing as a motion just before this event, so the desktop has already
      // followed the pointer out; leaving one window for another is that move and nothing more.
      // (SDL's global pointer state is no help here: on X11 it can lag behind.)
      Desktop& desktop = Desktop::Current();
      if (desktop.WindowAt(desktop.PointerPosition()) == nullptr) desktop.PointerLeave();
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
      backend.focus_lost = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      backend.windows[&form].needs_full_copy = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (&form == backend.main_window) {
        backend.main_window_closed = true;
      } else {
        form.Hide();
      }
      break;
    default:
      break;
  }
}

void OnKelmoEvent(Backend& backend, Form& form, const SDL_Event& event) {
  Desktop& desktop = Desktop::Current();
  switch (event.type) {
    case SDL_WINDOWEVENT:
      OnWindowEvent(backend, form, event.window);
      break;
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = event.motion;
      desktop.FollowPointer(LeavesNext(motion.windowID)
                                ? PastTheBorder(motion.windowID, motion.x, motion.y)
                                : ToScreen(motion.windowID, motion.x, motion.y));
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL counts notches away from the user as positive, unless the device reports them flipped.
      // The count is kept where its sign can turn: -INT_MIN has no int.
      const int notches = std::max(event.wheel.y, -INT_MAX);
      desktop.Wheel(desktop.PointerPosition(),
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const Point at = ToScreen(event.button.windowID, event.button.x, event.button.y);
        desktop.FollowPointer(at);
        backend.pressed = detail::ControlRef(desktop.ControlAt(at));
      }
      break;
    case SDL_MOUSEBUTTONUP: {
      const Point at = ToScreen(event.button.windowID, event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) {
        // Like a desktop button: a click is a press and a release on the same control.
        Control* pressed = backend.pressed.Get();
        backend.pressed.Reset();
        if (pressed != nullptr && desktop.ControlAt(at) == pressed) {
          desktop.Click(at);
        } else {
          desktop.MovePointer(at);
        }
      } else if (event.button.button == SDL_BUTTON_RIGHT && RightClickHandler()) {
        const auto handler = RightClickHandler();
        handler(at);
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Keys, whichever window has the keyboard

// True while one of Kelmo's pop-ups shows. Pop-ups do not take the keyboard focus, so while one
// is open the keys typed in the window that has it are the pop-up's first, as with any menu.
bool PopUpOpen() {
  const std::vector<Form*> visible = Desktop::Current().VisibleWindows();
  return std::any_of(visible.begin(), visible.end(), [](Form* form) { return form->Borderless(); });
}

// Keys are offered to Kelmo's windows when one of them has the keyboard, or when a pop-up is open
// over a host window that has it. Returns whether a window took the key: a key none took is the
// host's, whichever window had the keyboard (on an X server without a window manager a pop-up
// gets it as it shows). A character key's text follows as an event of its own, which an open
// menu takes whatever the character (type-ahead); while a pop-up is open the key itself is then
// the menu's too, so that the host does not also act on it.
bool OnKeyEvent(const SDL_Event& event, bool kelmo_window) {
  const bool popup_open = PopUpOpen();
  if (!kelmo_window && !popup_open) return false;
  if (event.type == SDL_TEXTINPUT) return OnText(event.text.text);
  if (event.type != SDL_KEYDOWN) return false;
  if (OnKey(event.key)) return true;
  const SDL_Keysym& key = event.key.keysym;
  const bool text_key =
      key.sym > SDLK_SPACE && key.sym != SDLK_DELETE && (key.sym & SDLK_SCANCODE_MASK) == 0;
  return popup_open && text_key && !CommandModifier(key.mod) && SDL_IsTextInputActive() == SDL_TRUE;
}

// ---------------------------------------------------------------------------------------------
// Events of the host's windows, and of none

// Watches the host's events without taking them, so that the desktop sees what a person sees:
// the pointer over a host window is outside Kelmo's windows, a click there lands outside every
// menu, and the keyboard leaving for another application deactivates Kelmo too. Where one of
// Kelmo's windows lies behind the host's window, the pointer is over neither for the desktop.
void OnHostEvent(Backend& backend, const SDL_Event& event) {
  Desktop& desktop = Desktop::Current();
  switch (event.type) {
    case SDL_DISPLAYEVENT:
      ReadScreenBounds(backend);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) backend.focus_lost = true;
      break;
    case SDL_MOUSEMOTION:
      if (const std::optional<Point> at = ScreenPoint(event)) {
        if (desktop.WindowAt(*at) == nullptr) {
          desktop.FollowPointer(*at);
        } else {
          desktop.PointerLeave();
        }
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Any press in a host window lands outside every menu, and the menus close on the press,
      // as on any desktop: a host that opens a menu from this very press or its release keeps it.
      if (event.button.button == SDL_BUTTON_LEFT) backend.pressed.Reset();
      if (const std::optional<Point> at = ScreenPoint(event)) {
        if (desktop.WindowAt(*at) == nullptr) desktop.Click(*at);
      }
      break;
    default:
      break;
  }
}

// The window an event is for, if it is for one.
std::optional<std::uint32_t> WindowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTEDITING:
      return event.edit.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return event.drop.windowID;
    default:
      return std::nullopt;
  }
}

// Focus that moved between the application's windows stays with it; focus that left them all
// went to another application, and open pop-ups close as on any desktop.
void CheckFocus(Backend& backend) {
  if (!backend.focus_lost) return;
  backend.focus_lost = false;
  if (SDL_GetKeyboardFocus() == nullptr) Desktop::Current().ApplicationDeactivated();
}

void AdvanceClock(Backend& backend) {
  const std::uint64_t now = SDL_GetTicks64();
  const auto elapsed = static_cast<std::int64_t>(now - backend.last_tick);
  backend.last_tick = now;
  if (elapsed > 0) Desktop::Current().AdvanceTime(elapsed);
}

// ---------------------------------------------------------------------------------------------
// Starting and stopping

// Gives back the video subsystem this backend took. SDL counts its users, so a host's own video
// stays up; when nothing else of SDL is still in use, SDL shuts down fully, which also closes the
// helper connections (such as D-Bus) that video start-up opened.
void QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string NoDisplay(const std::string& why) {
  constexpr const char* FIX = "run inside a graphical session, or name a driver in SDL_VIDEODRIVER";
  return "no display (" + why + "); " + FIX;
}

// Starts SDL's video, or says why there is no display to start it on and what to do about it. A
// host that started video chose its display itself; the backend only adds itself to SDL's count
// of users. So does a host or a user who names a driver (SDL_VIDEODRIVER, as a variable or a
// hint). Otherwise SDL falls back to drivers that draw nowhere (offscreen, dummy), on which a loop
// would wait for ever for a window nobody can close; those count as no display. And SDL 2 cannot
// place pop-up windows on Wayland, so on a Wayland desktop its X server (XWayland) serves.
std::optional<std::string> StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
    return std::nullopt;
  }
  const bool driver_chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  bool x11_over_wayland = false;
#if defined(__unix__) && !defined(__APPLE__)
  if (!driver_chosen) {
    const bool x11 = std::getenv("DISPLAY") != nullptr;
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Asking SDL would only print the windowing libraries' own complaints.
    if (!x11 && !wayland) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (!x11)
      return "no display that menus can open on (WAYLAND_DISPLAY is set but DISPLAY is not, and "
             "SDL 2 cannot place pop-up windows on Wayland); turn on the desktop's X server for X "
             "programs (XWayland), which sets DISPLAY";
    x11_over_wayland = wayland;
  }
#endif
  // The choice is made for this start only: the hint goes back to unset, as the host had it.
  if (x11_over_wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (x11_over_wayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    const std::string why = SDL_GetError();
    // A failed start can leave helper connections (D-Bus) open; with nothing else of SDL in
    // use, shutting SDL down closes them.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return NoDisplay(why);
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!driver_chosen && (driver == "offscreen" || driver == "dummy")) {
    QuitVideo();
    return NoDisplay("SDL found only its '" + std::string(driver) +
                     "' driver, which shows nothing");
  }
  return std::nullopt;
}

// A hint the host or the environment set is theirs to keep.
void HintUnlessSet(const char* name, const char* value) {
  if (SDL_GetHint(name) == nullptr) SDL_SetHint(name, value);
}

bool StartBackend(const char* call) {
  if (Instance()) {
    ReportDiagnostic(std::string(call) +
                     ": the SDL backend is already running; call Sdl::Stop before starting it "
                     "again");
    return false;
  }
  // Pop-up menus never take the focus, so the first click on one must still count.
  HintUnlessSet(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  HintUnlessSet(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  HintUnlessSet(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (const std::optional<std::string> failure = StartVideo()) {
    ReportDiagnostic(std::string(call) + ": " + *failure);
    return false;
  }
  auto backend = std::make_unique<Backend>();
  backend->last_tick = SDL_GetTicks64();
  Desktop::Current().SetScale(display::Scale(call));
  ReadScreenBounds(*backend);
  Instance() = std::move(backend);
  return true;
}

void StopBackend() {
  Backend& backend = *Instance();
  for (auto& [form, native] : backend.windows) {
    form->Disposed.Remove(native.disposed_handler);
    SDL_DestroyWindow(native.window);
  }
  Instance().reset();
  QuitVideo();
}

// The started backend; nullptr with a diagnostic naming the call before Start.
Backend* Started(const char* call) {
  if (!Instance()) {
    ReportDiagnostic(std::string(call) + ": the SDL backend is not running; call Sdl::Start first");
  }
  return Instance().get();
}

// How long until the desktop's next timer is due, in real time from now; nullopt while no timer
// runs. The desktop's clock stands where the last Update put it.
std::optional<std::int64_t> MsUntilNextTick(const Backend& backend) {
  Desktop& desktop = Desktop::Current();
  const std::optional<std::int64_t> due = desktop.Internal().NextTickMs();
  if (!due) return std::nullopt;
  const auto passed = static_cast<std::int64_t>(SDL_GetTicks64() - backend.last_tick);
  return std::max<std::int64_t>(0, *due - desktop.NowMs() - passed);
}

SDL_Window* AnyNativeWindow(const Backend& backend) {
  return backend.windows.empty() ? nullptr : backend.windows.begin()->second.window;
}

}  // namespace

double DisplayScale() {
  if (StartVideo()) return 1;
  const double scale = display::Scale(nullptr);
  QuitVideo();
  return scale;
}

bool Available() {
  if (StartVideo()) return false;
  QuitVideo();
  return true;
}

void SetRightClickHandler(std::function<void(Point)> handler) {
  RightClickHandler() = std::move(handler);
}

std::optional<Point> ScreenPoint(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (SDL_GetWindowFromID(event.motion.windowID) == nullptr) break;
      return ToScreen(event.motion.windowID, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (SDL_GetWindowFromID(event.button.windowID) == nullptr) break;
      return ToScreen(event.button.windowID, event.button.x, event.button.y);
    default:
      break;
  }
  return std::nullopt;
}

bool Start() { return StartBackend("Sdl::Start"); }

bool ProcessEvent(const SDL_Event& event) {
  Backend* backend = Started("Sdl::ProcessEvent");
  if (backend == nullptr) return false;
  const BusyScope busy(*backend);
  const std::optional<std::uint32_t> window_id = WindowIdOf(event);
  Form* form = window_id ? FormOf(*backend, *window_id) : nullptr;
  bool taken = false;
  Guarded(CallName(*backend, "Sdl::ProcessEvent"), [&] {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_TEXTEDITING:
      case SDL_TEXTINPUT:
        taken = OnKeyEvent(event, form != nullptr);
        break;
      default:
        taken = form != nullptr;
        if (form != nullptr) {
          OnKelmoEvent(*backend, *form, event);
        } else {
          OnHostEvent(*backend, event);
        }
        break;
    }
  });
  return taken;
}

void Update() {
  Backend* backend = Started("Sdl::Update");
  if (backend == nullptr) return;
  const BusyScope busy(*backend);
  const char* call = CallName(*backend, "Sdl::Update");
  Guarded(call, [&] { CheckFocus(*backend); });
  Guarded(call, [&] { AdvanceClock(*backend); });
  // The loop may sleep after this turn, so the native windows must match the Forms now.
  Guarded(call, [&] {
    if (SyncWindows(*backend)) SyncWindows(*backend);
  });
  Guarded(call, [&] { PresentAll(*backend); });
}

void Stop() {
  const Backend* backend = Started("Sdl::Stop");
  if (backend == nullptr) return;
  if (backend->busy > 0) {
    ReportDiagnostic(
        "Sdl::Stop: called from a handler inside Sdl::Run, Sdl::ProcessEvent or Sdl::Update; "
        "stop after they return (Run returns once its main window hides)");
    return;
  }
  StopBackend();
}

int Run(Form& mainWindow) {
  if (!StartBackend("Sdl::Run")) return 1;
  Backend& backend = *Instance();
  backend.under_run = true;
  backend.main_window = &mainWindow;
  {
    // Run's whole loop counts as busy: a handler cannot stop the backend from under it.
    const BusyScope busy(backend);
    // The loop ends early if the host destroys its main window.
    const int main_disposed = mainWindow.Disposed += [&backend](Control*, const EventArgs&) {
      backend.main_window = nullptr;
      backend.main_window_closed = true;
    };
    Guarded("Sdl::Run", [&] { mainWindow.Show(); });

    // A host closes its main window by hiding it, as a menu's Exit item would.
    bool quit = false;
    const auto done = [&] {
      return quit || backend.main_window == nullptr || !backend.main_window->Visible();
    };
    InputWait wait;
    for (;;) {
      SDL_Event event;
      while (!quit && SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
          quit = true;
        } else {
          ProcessEvent(event);
          quit = backend.main_window_closed;
        }
      }
      if (done()) break;
      Update();
      // A timer may have hidden the main window; otherwise nothing changes until input comes or
      // the next timer is due.
      if (done()) break;
      wait.Sleep(AnyNativeWindow(backend), MsUntilNextTick(backend));
    }
    if (backend.main_window != nullptr) mainWindow.Disposed.Remove(main_disposed);
  }
  StopBackend();
  return 0;
}

}  // namespace Kelmo::Sdl

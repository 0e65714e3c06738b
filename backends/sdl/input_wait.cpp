// Run's loop asleep: on the X connection with poll(), elsewhere in SDL's own wait.
#include "input_wait.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#include <pthread.h>
#include <time.h>
#endif

namespace Kelmo::Sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

// SDL's display connection and the two Xlib calls that tell whether anything came on it. Xlib is
// taken from the copy SDL's X11 driver already loaded, which keeps it out of Kelmo's own link.
struct InputWait::XConnection {
  void* xlib = nullptr;
  Display* display = nullptr;
  int fd = -1;
  decltype(&XEventsQueued) events_queued = nullptr;

  ~XConnection() {
    if (xlib != nullptr) SDL_UnloadObject(xlib);
  }

  static std::unique_ptr<XConnection> Of(SDL_Window* window) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
      return nullptr;
    auto connection = std::make_unique<XConnection>();
    connection->xlib = SDL_LoadObject("libX11.so.6");
    if (connection->xlib == nullptr) return nullptr;
    const auto connection_number = reinterpret_cast<decltype(&XConnectionNumber)>(
        SDL_LoadFunction(connection->xlib, "XConnectionNumber"));
    connection->events_queued = reinterpret_cast<decltype(&XEventsQueued)>(
        SDL_LoadFunction(connection->xlib, "XEventsQueued"));
    if (connection_number == nullptr || connection->events_queued == nullptr) return nullptr;
    connection->display = info.info.x11.display;
    connection->fd = connection_number(connection->display);
    return connection;
  }

  // SIGINT and SIGTERM are held back from the last look at the queues until poll() starts, and
  // let through there: one that came in between would otherwise find the loop asleep, and the
  // program would not quit until the next input.
  void Sleep(int timeout_ms) {
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGINT);
    sigaddset(&quit_signals, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &quit_signals, &before);
    // SDL reads what Xlib holds, and a signal that already came, into its queue. Xlib may still
    // hold events it read while waiting for a reply; asking after a flush also sends what the
    // loop drew.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE &&
        events_queued(display, QueuedAfterFlush) == 0) {
      pollfd readable{fd, POLLIN, 0};
      const timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
      ppoll(&readable, 1, timeout_ms < 0 ? nullptr : &limit, &before);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
};

#else

// Without the X11 driver there is no connection to sleep on.
struct InputWait::XConnection {};

#endif

InputWait::InputWait() = default;
InputWait::~InputWait() = default;

void InputWait::Sleep(SDL_Window* window, std::optional<std::int64_t> timeout_ms) {
  const int timeout =
      timeout_ms ? static_cast<int>(std::clamp<std::int64_t>(*timeout_ms, 0, INT_MAX)) : -1;
  if (timeout == 0) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!m_looked_for_x && window != nullptr) {
    m_looked_for_x = true;
    m_x = XConnection::Of(window);
  }
  if (m_x) {
    m_x->Sleep(timeout);
    return;
  }
#else
  (void)window;
#endif
  SDL_WaitEventTimeout(nullptr, timeout);
}

}  // namespace Kelmo::Sdl

// Internal to the SDL2 backend: Run's loop asleep until input comes or a timer is due.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

struct SDL_Window;

namespace Kelmo::Sdl {

// Waits for SDL's next event without spinning. SDL's own blocking wait is no use on X11: it
// wakes itself by sending an event to one of the windows over a second connection, and a window
// destroyed before the server delivers it (as at exit) ends the process with an X error. On X11
// the loop sleeps on the display connection itself instead, and SDL reads what came when the loop
// next polls its events. Other drivers wake SDL's wait without a window, so theirs is used.
class InputWait {
 public:
  InputWait();
  ~InputWait();
  InputWait(const InputWait&) = delete;
  InputWait& operator=(const InputWait&) = delete;

  // Returns once an event waits for SDL_PollEvent, SIGINT or SIGTERM arrived (SDL turns them into
  // SDL_QUIT), or `timeout_ms` passed; nullopt waits for input alone. `window` is any native
  // window of the backend's, through which the display connection is found; without one, SDL's
  // wait is used.
  void Sleep(SDL_Window* window, std::optional<std::int64_t> timeout_ms);

 private:
  struct XConnection;
  bool m_looked_for_x = false;
  std::unique_ptr<XConnection> m_x;  // set on X11 once found
};

}  // namespace Kelmo::Sdl

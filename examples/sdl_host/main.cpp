// A plain SDL2 program that keeps its own window, canvas and event loop and shows Kelmo context
// menus in it: right-click the canvas for a menu that recolours the square, left-click to move
// the square, Ctrl+Q or the menu's Quit to end. Each turn of the loop hands every event to Kelmo
// first (Sdl::ProcessEvent) and lets it run once (Sdl::Update). Needs a display; without one
// Kelmo says so and the program returns 1. With --log-closing it also prints each closing of the
// menu and why ("Canvas closed: Escape").
#include <SDL.h>

#include <kelmo/kelmo.hpp>
#include <kelmo/sdl.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Canvas {
  SDL_Color colour{0xC8, 0x3C, 0x3C, 0xFF};
  SDL_Point centre{200, 150};
};

void Draw(SDL_Renderer* renderer, const Canvas& canvas) {
  SDL_SetRenderDrawColor(renderer, 0x20, 0x28, 0x38, 0xFF);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, canvas.colour.r, canvas.colour.g, canvas.colour.b, 0xFF);
  const SDL_Rect square{canvas.centre.x - 30, canvas.centre.y - 30, 60, 60};
  SDL_RenderFillRect(renderer, &square);
  SDL_RenderPresent(renderer);
}

// How a closing reads in the log.
const char* ReasonName(Kelmo::CloseReason reason) {
  switch (reason) {
    case Kelmo::CloseReason::ItemClicked:
      return "ItemClicked";
    case Kelmo::CloseReason::PointerLeft:
      return "PointerLeft";
    case Kelmo::CloseReason::TimedOut:
      return "TimedOut";
    case Kelmo::CloseReason::Escape:
      return "Escape";
    case Kelmo::CloseReason::ClickedOutside:
      return "ClickedOutside";
    case Kelmo::CloseReason::ApplicationDeactivated:
      return "ApplicationDeactivated";
    case Kelmo::CloseReason::Replaced:
      return "Replaced";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  const bool log_closing = argc > 1 && std::string_view(argv[1]) == "--log-closing";
  // Kelmo's backend first: it refuses SDL's drivers that show nothing, which SDL_Init alone would
  // accept without a display. Started after SDL_Init instead, it would use whatever SDL chose.
  if (!Kelmo::Sdl::Start()) return 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_host: %s\n", SDL_GetError());
    Kelmo::Sdl::Stop();
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Kelmo in an SDL loop", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 400, 300, 0);
  // Any renderer does; the software one needs nothing of the graphics card.
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "sdl_host: %s\n", SDL_GetError());
    Kelmo::Sdl::Stop();
    SDL_Quit();
    return 1;
  }

  Canvas canvas;
  bool running = true;
  auto& menus = Kelmo::OrvoMenuManager::getInstance();
  auto icons = std::make_shared<Kelmo::ImageList>();
  const SDL_Color colours[] = {
      {0xC8, 0x3C, 0x3C, 0xFF}, {0x3C, 0xB4, 0x50, 0xFF}, {0x3C, 0x78, 0xC8, 0xFF}};
  for (const SDL_Color& c : colours)
    icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(c.r, c.g, c.b)));
  menus.newMenu("Canvas", icons);
  const char* names[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    // Callbacks run inside Sdl::ProcessEvent, on the loop's own thread.
    menus.addMenuItem(
        "Canvas", i, -1, names[i], "",
        [&canvas, colour = colours[i]](const std::string& menu, const std::string& item) {
          canvas.colour = colour;
          std::printf("%s > %s\n", menu.c_str(), item.c_str());
          std::fflush(stdout);
        });
  }
  if (log_closing) {
    menus.setMenuClosedHandler([](const std::string& menu, Kelmo::CloseReason reason) {
      std::printf("%s closed: %s\n", menu.c_str(), ReasonName(reason));
      std::fflush(stdout);
    });
  }
  menus.addMenuItemsSeparator("Canvas");
  menus.addMenuItem("Canvas", -1, -1, "Quit", "Ctrl+Q",
                    [&running](const std::string&, const std::string&) { running = false; });

  const std::uint32_t window_id = SDL_GetWindowID(window);
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      // Kelmo's own windows' events, and keys that an open menu took, are not the program's.
      if (Kelmo::Sdl::ProcessEvent(event)) continue;
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_WINDOWEVENT:
          if (event.window.windowID == window_id && event.window.event == SDL_WINDOWEVENT_CLOSE)
            running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.windowID != window_id) break;
          if (event.button.button == SDL_BUTTON_LEFT) {
            canvas.centre = {event.button.x, event.button.y};
          } else if (event.button.button == SDL_BUTTON_RIGHT) {
            // Menus open at a point in screen coordinates; ScreenPoint converts the click's.
            if (const std::optional<Kelmo::Point> at = Kelmo::Sdl::ScreenPoint(event))
              menus.showMenu(*at, "Canvas");
          }
          break;
        case SDL_KEYDOWN:
          // The program's own shortcut: an open menu leaves keys with Ctrl to the program.
          if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0)
            running = false;
          break;
        default:
          break;
      }
    }
    Kelmo::Sdl::Update();  // timers, Kelmo's windows and their pixels
    Draw(renderer, canvas);
    SDL_Delay(10);  // a game would wait for the display's refresh here instead
  }

  Kelmo::Sdl::Stop();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Reading the display's scale: the user's override, the X resources, or SDL's DPI.
#include "display_scale.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "kelmo/diagnostics.hpp"

namespace Kelmo::Sdl::display {
namespace {

constexpr double MIN_SCALE = 1;
constexpr double MAX_SCALE = 4;
// The dots per inch of a display at a scale of 1, as desktops count them.
constexpr double BASE_DPI = 96;
// Scales are taken in quarters: lines and rows then fall on whole pixels every few rows, and a
// DPI a few dots off a desktop's setting still gives that setting.
constexpr double SCALE_STEP = 0.25;

std::optional<double> ParsedScale(const char* text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  if (errno != 0 || *end != '\0' || !(value >= MIN_SCALE && value <= MAX_SCALE))
    return std::nullopt;
  return value;
}

double FromDpi(double dpi) {
  const double steps = std::round(dpi / BASE_DPI / SCALE_STEP);
  return std::clamp(steps * SCALE_STEP, MIN_SCALE, MAX_SCALE);
}

// Xft.dpi from the resource string the X server keeps for the session ("Xft.dpi:\t192" on a
// line of its own), or 0.
double XftDpi(std::string_view resources) {
  constexpr std::string_view KEY = "Xft.dpi:";
  std::size_t at = 0;
  while (at < resources.size()) {
    std::size_t end = resources.find('\n', at);
    if (end == std::string_view::npos) end = resources.size();
    const std::string_view line = resources.substr(at, end - at);
    if (line.substr(0, KEY.size()) == KEY) {
      const std::string value(line.substr(KEY.size()));
      return std::max(0.0, std::strtod(value.c_str(), nullptr));
    }
    at = end + 1;
  }
  return 0;
}

// The session's X resources. SDL has already loaded Xlib for its X11 driver; taking the three
// functions from it keeps Xlib out of Kelmo's own link. The Display stays opaque.
double XResourceDpi() {
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return 0;
  using OpenDisplay = void* (*)(const char*);
  using ResourceString = char* (*)(void*);
  using CloseDisplay = int (*)(void*);
  const auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  const auto resources =
      reinterpret_cast<ResourceString>(SDL_LoadFunction(xlib, "XResourceManagerString"));
  const auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  double dpi = 0;
  if (open != nullptr && resources != nullptr && close != nullptr) {
    if (void* display = open(nullptr)) {
      if (const char* text = resources(display)) dpi = XftDpi(text);
      close(display);
    }
  }
  SDL_UnloadObject(xlib);
  return dpi;
}

double ReportedDpi() {
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

}  // namespace

double Scale(const char* call) {
  // An empty KELMO_SCALE is one that is not set, as shells often leave them.
  if (const char* text = std::getenv("KELMO_SCALE"); text != nullptr && *text != '\0') {
    if (const std::optional<double> scale = ParsedScale(text)) return *scale;
    if (call != nullptr)
      ReportDiagnostic(std::string(call) + ": KELMO_SCALE='" + text +
                       "' is not a scale; give 1 to 4 (1.5 for 150 %); using the display's");
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const double dpi =
      driver != nullptr && std::string_view(driver) == "x11" ? XResourceDpi() : ReportedDpi();
  return dpi > 0 ? FromDpi(dpi) : 1;
}

}  // namespace Kelmo::Sdl::display

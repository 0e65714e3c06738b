// Hover through the SDL2 backend, on SDL's offscreen driver: the pointer moves between two rows in
// the middle of an N-row menu, and Sdl::Update paints the two rows and hands them to the native
// window. vs_10_rows compares with the same moves over a 10-row menu shown beside it, measured in
// the same loop: a frame that copied or painted a whole tall window would grow with N.
//
// Only the public interface: the backend links the library as a host does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <kelmo/kelmo.hpp>
#include <kelmo/sdl.hpp>

namespace {

constexpr int ROW_PITCH = 22;
constexpr int SEPARATOR_EVERY = 10;

std::shared_ptr<Kelmo::ImageList> Icons() {
  static const auto icons = [] {
    auto list = std::make_shared<Kelmo::ImageList>();
    list->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0x30, 0x80, 0xD0)));
    list->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0xF0, 0xA0, 0x20)));
    return list;
  }();
  return icons;
}

// The benchmarks' usual menu of N rows, "RowsN" (or "RowsN-copy", with rows of its own): a
// separator after every tenth row.
std::string DefineMenu(int rows, const std::string& suffix) {
  const std::string name = "Rows" + std::to_string(rows) + suffix;
  auto& menus = Kelmo::OrvoMenuManager::getInstance();
  if (menus.newMenu(name, Icons()))
    for (int row = 0; row < rows; ++row) {
      if (row > 0 && row % SEPARATOR_EVERY == 0) menus.addMenuItemsSeparator(name);
      char text[32];
      std::snprintf(text, sizeof text, "Item %04d", row);
      menus.addMenuItem(name, 0, 1, text, "Ctrl+A", nullptr);
    }
  return name;
}

// A menu window of its own, built from a label in a host window and shown at the label.
class ShownMenu {
 public:
  ShownMenu(int rows, Kelmo::Point at, const std::string& suffix = "") {
    m_host.SetBorderless(true);
    m_host.SetBounds({at.X, at.Y, 80, 24});
    m_label.SetText(DefineMenu(rows, suffix));
    m_label.SetBounds({0, 0, 80, 24});
    m_host.Controls().Add(&m_label);
    m_host.Show();
    m_window = Kelmo::OrvoMenuManager::getInstance().CreateMenuForm(&m_label, false);
    m_window->SetLocation({at.X, at.Y + 24});
    m_window->Show();
  }
  // A point in the name cell of one of the two entries in the middle of the menu (never a
  // separator): rows count the separators above them, which take 4 pixels.
  Kelmo::Point MiddleRow(int which) const {
    const int rows = static_cast<int>(m_window->Height() / ROW_PITCH);
    int entry = (rows + rows / SEPARATOR_EVERY) / 2;
    if (entry % (SEPARATOR_EVERY + 1) == SEPARATOR_EVERY) --entry;
    entry += which;
    const int separators = entry / (SEPARATOR_EVERY + 1);
    const int y = 1 + (entry - separators) * ROW_PITCH + separators * 4 + 10;
    return {m_window->Left() + 28 + 50, m_window->Top() + y};
  }

 private:
  Kelmo::Form m_host;
  Kelmo::Label m_label;
  std::unique_ptr<Kelmo::OrvoMenuForm> m_window;
};

double TimeNs(Kelmo::Point target) {
  const auto start = std::chrono::steady_clock::now();
  Kelmo::Desktop::Current().MovePointer(target);
  Kelmo::Sdl::Update();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

void BM_SdlHover(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("KELMO_SCALE");
  Kelmo::SetDiagnosticHandler([](const std::string&) {});
  if (!Kelmo::Sdl::Start()) {
    state.SkipWithError("SDL's offscreen driver cannot start");
    return;
  }
  {
    ShownMenu menu(static_cast<int>(state.range(0)), {10, 10});
    ShownMenu small(10, {700, 10}, "-copy");
    Kelmo::Sdl::Update();
    double total = 0;
    double total_small = 0;
    int step = 0;
    for (auto _ : state) {
      ++step;
      const double ns = TimeNs(menu.MiddleRow(step & 1));
      total += ns;
      state.SetIterationTime(ns / 1e9);
      total_small += TimeNs(small.MiddleRow(step & 1));
    }
    state.counters["vs_10_rows"] = benchmark::Counter(total / total_small);
  }
  Kelmo::Sdl::Stop();
  Kelmo::SetDiagnosticHandler(nullptr);
}
BENCHMARK(BM_SdlHover)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

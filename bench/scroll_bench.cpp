// Scrolling a menu taller than its screen: with fitting on, a menu of N rows opens cut to a
// 1600 x 900 screen, and the wheel turns over its rows one notch (three rows) at a time, down to
// the last row and back up, each step followed by the window's frame as a display takes it.
//
// Counters: us_per_notch is one wheel notch and its frame; repainted_px is what that frame
// painted (the rows that moved, not the whole window); x_fill is one notch over one std::fill of
// the window's pixels, so the figures for 100 and 1000 rows show whether a step's cost follows
// the window or the menu.
#include <cstdint>

#include "bench_menus.hpp"

namespace {

using Kelmo::Desktop;
using KelmoBench::FillNs;
using KelmoBench::HostedMenu;
using KelmoBench::ReportRatio;
using KelmoBench::TimeNs;

constexpr Kelmo::Rectangle SCREEN{0, 0, 1600, 900};

// The screen and fitting the benchmark needs while it runs, and those of the other benchmarks
// after.
class FittedToScreen {
 public:
  FittedToScreen() : m_screens(Desktop::Current().Screens()) {
    Desktop::Current().SetScreens({SCREEN});
    Kelmo::OrvoMenuManager::getInstance().setFitToScreen(true);
  }
  ~FittedToScreen() {
    Kelmo::OrvoMenuManager::getInstance().setFitToScreen(false);
    Desktop::Current().SetScreens(m_screens);
  }
  FittedToScreen(const FittedToScreen&) = delete;
  FittedToScreen& operator=(const FittedToScreen&) = delete;

 private:
  std::vector<Kelmo::Rectangle> m_screens;
};

void BM_WheelOverATallMenu(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  HostedMenu menu(rows);  // defines the menu first: that sets the other benchmarks' screen
  const FittedToScreen fitted;
  menu.Show();
  Desktop& desktop = Desktop::Current();
  Kelmo::Form& window = menu.Window();
  const Kelmo::Point over{window.Left() + window.Width() / 2, window.Top() + window.Height() / 2};
  desktop.RenderWindow(window);

  int notch = -1;  // toward the last rows first
  double total = 0;
  std::int64_t repainted = 0;
  for (auto _ : state) {
    Kelmo::WindowFrame frame;
    const double ns = TimeNs([&] {
      desktop.Wheel(over, notch);
      frame = desktop.RenderWindow(window);
    });
    total += ns;
    state.SetIterationTime(ns / 1e9);
    repainted += std::int64_t{frame.damage.Width} * frame.damage.Height;
    // Nothing moved: the end of the rows is reached, so the wheel turns the other way.
    if (frame.damage.Width == 0) notch = -notch;
  }
  state.counters["us_per_notch"] =
      benchmark::Counter(total / 1e3 / static_cast<double>(state.iterations()));
  state.counters["repainted_px"] =
      benchmark::Counter(static_cast<double>(repainted) / static_cast<double>(state.iterations()));
  ReportRatio(
      state, "x_fill", total,
      FillNs(static_cast<std::size_t>(window.Width()) * static_cast<std::size_t>(window.Height())));
}
BENCHMARK(BM_WheelOverATallMenu)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

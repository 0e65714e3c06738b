// Painting a menu window: the first show to pixels, showing a kept window again, one row under
// the pointer, and the whole window repainted, each beside std::fill and memset of a surface of
// the same size in the same run. Each runs at a scale of 100 % and 200 % (the second argument):
// at 200 % the surfaces have four device pixels for each layout pixel.
//
// Counters: x_fill is the time of one iteration over one std::fill of the reference size in
// device pixels (the window for shows and repaints, the two rows for hover), so equal figures
// at both scales mean equal speed per device pixel; repainted_px is what a frame painted.
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_menus.hpp"

namespace {

using Kelmo::Desktop;
using KelmoBench::FillNs;
using KelmoBench::HostedMenu;
using KelmoBench::ReportRatio;
using KelmoBench::TimeNs;

constexpr int SIZES[] = {10, 100, 1000};
constexpr int SCALE_PERCENTS[] = {100, 200};

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int percent : SCALE_PERCENTS)
    for (int rows : SIZES) bench->Args({rows, percent});
  bench->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// The desktop at the benchmark's scale while it runs, and at 100 % again after.
class AtScale {
 public:
  explicit AtScale(const benchmark::State& state) {
    Desktop::Current().SetScale(static_cast<double>(state.range(1)) / 100);
  }
  ~AtScale() { Desktop::Current().SetScale(1); }
  AtScale(const AtScale&) = delete;
  AtScale& operator=(const AtScale&) = delete;
};

// Device pixels of a layout length at the desktop's scale.
std::size_t Device(int length) {
  return static_cast<std::size_t>(std::llround(length * Desktop::Current().Scale()));
}

std::size_t Area(const Kelmo::Form& window) {
  return Device(window.Width()) * Device(window.Height());
}

void ReportRepainted(benchmark::State& state, std::int64_t pixels) {
  state.counters["repainted_px"] =
      benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}

std::int64_t AreaOf(const Kelmo::WindowFrame& frame) {
  return std::int64_t{frame.damage.Width} * frame.damage.Height;
}

// showMenu from a label that has no window yet: the window is built, laid out, placed, shown
// and painted. others_repainted_px is what a window left alone beside it then repainted.
void BM_FirstShow(benchmark::State& state) {
  const AtScale scale(state);
  const int rows = static_cast<int>(state.range(0));
  Kelmo::Form bystander;
  bystander.SetBounds({1300, 10, 200, 200});
  // Shows an image, so that any image changed or made by the show would reach it.
  bystander.SetBackgroundImage(Kelmo::Image::Create(4, 4, Kelmo::Color::FromRgb(0x40, 0x80, 0xC0)));
  bystander.SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
  bystander.Show();
  Desktop::Current().RenderWindow(bystander);
  std::int64_t others_repainted = 0;
  double total = 0;
  std::size_t area = 0;
  for (auto _ : state) {
    // Only the show is timed: the host window and label are set up and destroyed around it.
    HostedMenu menu(rows);
    const double ns = TimeNs([&] { benchmark::DoNotOptimize(menu.Show().pixels); });
    total += ns;
    state.SetIterationTime(ns / 1e9);
    area = Area(menu.Window());
    others_repainted += AreaOf(Desktop::Current().RenderWindow(bystander));
  }
  ReportRatio(state, "x_fill", total, FillNs(area));
  state.counters["others_repainted_px"] = benchmark::Counter(
      static_cast<double>(others_repainted) / static_cast<double>(state.iterations()));
}

// showMenu again for a window that is open: it hides, and shows again unchanged.
void BM_ReShow(benchmark::State& state) {
  const AtScale scale(state);
  HostedMenu menu(static_cast<int>(state.range(0)));
  menu.Show();
  std::int64_t repainted = 0;
  double total = 0;
  for (auto _ : state) {
    const double ns = TimeNs([&] { repainted += AreaOf(menu.Show()); });
    total += ns;
    state.SetIterationTime(ns / 1e9);
  }
  ReportRatio(state, "x_fill", total, FillNs(Area(menu.Window())));
  ReportRepainted(state, repainted);
}

// The pointer moves between two rows in the middle of the menu; each frame repaints the row it
// left and the row it entered. vs_10_rows compares with the same moves over a 10-row menu
// measured in the same loop.
void BM_Hover(benchmark::State& state) {
  const AtScale scale(state);
  HostedMenu menu(static_cast<int>(state.range(0)));
  HostedMenu small(10, {700, 10}, KelmoBench::Copy::Yes);
  menu.Show();
  small.ShowOwnWindow();
  std::int64_t repainted = 0;
  // One move onto the other of the two middle rows, and the frame it needs.
  const auto hover = [&repainted](HostedMenu& hosted, int step) {
    const Kelmo::Point target = hosted.RowPoint(hosted.MiddleRow() + (step & 1));
    return TimeNs([&] {
      Desktop::Current().MovePointer(target);
      repainted += AreaOf(Desktop::Current().RenderWindow(hosted.Window()));
    });
  };
  double total = 0;
  double total_small = 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    const double ns = hover(menu, step);
    total += ns;
    state.SetIterationTime(ns / 1e9);
    total_small += hover(small, step);
  }
  const std::size_t two_rows = Device(2 * KelmoBench::ROW_PITCH) * Device(menu.Window().Width());
  ReportRatio(state, "x_fill", total, FillNs(two_rows));
  state.counters["vs_10_rows"] = benchmark::Counter(total / total_small);
  // Both menus' frames are counted; they repaint the same two-row area each.
  ReportRepainted(state, repainted / 2);
}

// The whole shown window repainted.
void BM_FullRepaint(benchmark::State& state) {
  const AtScale scale(state);
  HostedMenu menu(static_cast<int>(state.range(0)));
  menu.Show();
  double total = 0;
  for (auto _ : state) {
    const double ns = TimeNs([&] {
      menu.Window().Invalidate();
      benchmark::DoNotOptimize(Desktop::Current().RenderWindow(menu.Window()).pixels);
    });
    total += ns;
    state.SetIterationTime(ns / 1e9);
  }
  ReportRatio(state, "x_fill", total, FillNs(Area(menu.Window())));
}

// A screen of 1920 x 1080 with fitting on, while a benchmark runs; the tall screen and fitting
// off again after.
class FittedScreen {
 public:
  FittedScreen() {
    m_screens = Desktop::Current().Screens();
    Desktop::Current().SetScreens({{0, 0, 1920, 1080}});
    Kelmo::OrvoMenuManager::getInstance().setFitToScreen(true);
  }
  ~FittedScreen() {
    Kelmo::OrvoMenuManager::getInstance().setFitToScreen(false);
    Desktop::Current().SetScreens(m_screens);
  }
  FittedScreen(const FittedScreen&) = delete;
  FittedScreen& operator=(const FittedScreen&) = delete;

 private:
  std::vector<Kelmo::Rectangle> m_screens;
};

// The first show of a menu cut to a 1080-pixel screen: the window is built, cut, placed and
// painted. surface_px is the size of the surface the window then holds, in device pixels.
void BM_FirstShowFitted(benchmark::State& state) {
  const AtScale scale(state);
  const int rows = static_cast<int>(state.range(0));
  KelmoBench::DefineMenu(rows);
  const FittedScreen screen;
  double total = 0;
  std::size_t area = 0;
  std::int64_t surface = 0;
  for (auto _ : state) {
    HostedMenu menu(rows);
    const double ns = TimeNs([&] {
      const Kelmo::WindowFrame frame = menu.Show();
      surface = std::int64_t{frame.pixels->Width()} * frame.pixels->Height();
    });
    total += ns;
    state.SetIterationTime(ns / 1e9);
    area = Area(menu.Window());
  }
  ReportRatio(state, "x_fill", total, FillNs(area));
  state.counters["surface_px"] = static_cast<double>(surface);
}

// The wheel turned one notch over a menu cut to a 1080-pixel screen and scrolled to its middle,
// down and up in turn, with the frame that follows: three rows scroll out of view and three come
// in.
void BM_WheelScroll(benchmark::State& state) {
  const AtScale scale(state);
  const int rows = static_cast<int>(state.range(0));
  KelmoBench::DefineMenu(rows);
  const FittedScreen screen;
  HostedMenu menu(rows);
  menu.Show();
  Kelmo::Form& window = menu.Window();
  const Kelmo::Point middle{window.Left() + window.Width() / 2, window.Top() + window.Height() / 2};
  Desktop::Current().Wheel(middle, -rows / 6);
  Desktop::Current().RenderWindow(window);
  std::int64_t repainted = 0;
  double total = 0;
  int step = 0;
  for (auto _ : state) {
    const int notches = (step++ & 1) != 0 ? 1 : -1;
    const double ns = TimeNs([&] {
      Desktop::Current().Wheel(middle, notches);
      repainted += AreaOf(Desktop::Current().RenderWindow(window));
    });
    total += ns;
    state.SetIterationTime(ns / 1e9);
  }
  ReportRatio(state, "x_fill", total, FillNs(Area(window)));
  ReportRepainted(state, repainted);
}

// The references: std::fill and memset of the N-row window's surface.
void BM_FillWindowSurface(benchmark::State& state) {
  const AtScale scale(state);
  HostedMenu menu(static_cast<int>(state.range(0)));
  menu.Show();
  const std::size_t area = Area(menu.Window());
  for (auto _ : state) state.SetIterationTime(FillNs(area) / 1e9);
  state.counters["pixels"] = static_cast<double>(area);
}

void BM_MemsetWindowSurface(benchmark::State& state) {
  const AtScale scale(state);
  HostedMenu menu(static_cast<int>(state.range(0)));
  menu.Show();
  const std::size_t area = Area(menu.Window());
  for (auto _ : state) state.SetIterationTime(KelmoBench::MemsetNs(area) / 1e9);
  state.counters["pixels"] = static_cast<double>(area);
}

BENCHMARK(BM_FirstShow)->Apply(Sizes);
BENCHMARK(BM_ReShow)->Apply(Sizes);
BENCHMARK(BM_Hover)->Apply(Sizes);
BENCHMARK(BM_FullRepaint)->Apply(Sizes);
BENCHMARK(BM_FirstShowFitted)
    ->Args({1000, 100})
    ->Args({1000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelScroll)
    ->Args({1000, 100})
    ->Args({1000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWindowSurface)->Apply(Sizes);
BENCHMARK(BM_MemsetWindowSurface)->Apply(Sizes);

}  // namespace

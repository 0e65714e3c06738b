// Cost of a tall real menu under the pointer: one row highlighted against the whole window
// repainted, and showing a cached menu again.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include <kelmo/kelmo.hpp>

namespace {

using Kelmo::Desktop;
using Kelmo::Point;

constexpr int ROWS = 500;
constexpr int ROW_HEIGHT = 22;

// A 500-row menu shown under a host label in the system font, its window painted once.
class TallMenu {
 public:
  TallMenu() {
    // Tall enough for the whole menu to open below its label.
    Desktop::Current().SetPrimaryScreenBounds({0, 0, 1024, ROWS * ROW_HEIGHT + 200});
    auto& menus = Kelmo::OrvoMenuManager::getInstance();
    auto icons = std::make_shared<Kelmo::ImageList>();
    icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0x30, 0x80, 0xD0)));
    icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0xF0, 0xA0, 0x20)));
    // Benchmarks build their fixture repeatedly; the menu is registered once per process.
    static bool registered = false;
    if (!std::exchange(registered, true)) {
      menus.newMenu("Tall", icons);
      for (int row = 0; row < ROWS; ++row)
        menus.addMenuItem("Tall", 0, 1, "Item " + std::to_string(row),
                          "Ctrl+" + std::to_string(row % 10), nullptr);
    }
    m_host.SetBounds({0, 0, 400, 40});
    m_label.SetText("Tall");
    m_label.SetBounds({10, 10, 60, 20});
    m_host.Controls().Add(&m_label);
    m_host.Show();
    menus.showMenu(&m_label, "Tall");
    m_window = Desktop::Current().VisibleWindows().front();
    Desktop::Current().RenderWindow(*m_window);
  }

  // A screen point in the middle of a row's name cell.
  Point RowPoint(int row) const {
    return {m_window->Left() + 28 + 50, m_window->Top() + 1 + row * ROW_HEIGHT + 10};
  }
  Kelmo::Form& Window() { return *m_window; }

 private:
  Kelmo::Form m_host;
  Kelmo::Label m_label;
  Kelmo::Form* m_window = nullptr;
};

void ReportPixels(benchmark::State& state, std::int64_t pixels) {
  state.counters["pixels_per_frame"] =
      benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}

// The pointer goes back and forth between two rows in the middle of the menu; each frame
// repaints the row left and the row entered.
void BM_PointerBetweenRows(benchmark::State& state) {
  TallMenu menu;
  std::int64_t pixels = 0;
  int row = ROWS / 2;
  for (auto _ : state) {
    row = row == ROWS / 2 ? ROWS / 2 + 1 : ROWS / 2;
    Desktop::Current().MovePointer(menu.RowPoint(row));
    const Kelmo::WindowFrame frame = Desktop::Current().RenderWindow(menu.Window());
    pixels += std::int64_t{frame.damage.Width} * frame.damage.Height;
    benchmark::DoNotOptimize(frame.pixels);
  }
  ReportPixels(state, pixels);
}
BENCHMARK(BM_PointerBetweenRows)->Unit(benchmark::kMicrosecond);

// The same window repainted whole, for comparison.
void BM_RepaintWholeMenu(benchmark::State& state) {
  TallMenu menu;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    menu.Window().Invalidate();
    const Kelmo::WindowFrame frame = Desktop::Current().RenderWindow(menu.Window());
    pixels += std::int64_t{frame.damage.Width} * frame.damage.Height;
    benchmark::DoNotOptimize(frame.pixels);
  }
  ReportPixels(state, pixels);
}
BENCHMARK(BM_RepaintWholeMenu)->Unit(benchmark::kMillisecond);

}  // namespace

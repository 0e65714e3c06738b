// Repaint cost of a tall menu-like window: one highlighted row against the whole window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>

namespace {

using Kelmo::Color;
using Kelmo::Label;
using Kelmo::Panel;

constexpr int ROWS = 500;
constexpr int ROW_HEIGHT = 22;

// 500 rows of an icon label in a 28-pixel icon column and a name and a shortcut label in a text
// column, transparent over stretched 3 x 3 gradients, as a long menu is built.
class TallMenu {
 public:
  TallMenu() {
    Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn());
    auto gradient = Kelmo::Image::Create(3, 3);
    for (int y = 0; y < 3; ++y) {
      gradient->SetPixel(0, y, Color::FromRgb(0xA6, 0xD2, 0xFF));
      gradient->SetPixel(1, y, Color::FromRgb(0xC1, 0xE0, 0xFF));
      gradient->SetPixel(2, y, Color::FromRgb(0xDF, 0xEF, 0xFF));
    }
    m_window.SetSize({190, ROWS * ROW_HEIGHT + 2});
    m_text.SetDock(Kelmo::DockStyle::Fill);
    m_icons.SetDock(Kelmo::DockStyle::Left);
    m_icons.SetWidth(28);
    for (Panel* column : {&m_text, &m_icons}) {
      column->SetBackColor(Color::Transparent());
      column->SetBackgroundImage(gradient);
      column->SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
      m_window.Controls().Add(column);
    }
    m_window.SetPadding({1, 1, 1, 1});
    for (int row = 0; row < ROWS; ++row) {
      Label* icon = m_labels.emplace_back(std::make_unique<Label>()).get();
      Label* name = m_labels.emplace_back(std::make_unique<Label>()).get();
      Label* shortcut = m_labels.emplace_back(std::make_unique<Label>()).get();
      icon->SetBounds({0, row * ROW_HEIGHT, 28, 20});
      name->SetBounds({0, row * ROW_HEIGHT, 100, 20});
      shortcut->SetBounds({100, row * ROW_HEIGHT, 60, 20});
      name->SetText("  Item " + std::to_string(row));
      shortcut->SetText("Ctrl+" + std::to_string(row % 10));
      for (Label* label : {icon, name, shortcut}) {
        label->SetBackColor(Color::Transparent());
        label->SetTextAlign(Kelmo::ContentAlignment::MiddleLeft);
      }
      m_icons.Controls().Add(icon);
      m_text.Controls().Add(name);
      m_text.Controls().Add(shortcut);
    }
    Kelmo::Desktop::Current().RenderWindow(m_window);
  }

  Kelmo::Form& Window() { return m_window; }
  Label& Name(int row) { return *m_labels[static_cast<std::size_t>(row) * 3 + 1]; }

 private:
  Kelmo::Form m_window;
  Panel m_icons;
  Panel m_text;
  std::vector<std::unique_ptr<Label>> m_labels;
};

// Highlight on, highlight off: each iteration repaints one 100 x 20 name label.
void BM_RepaintOneHighlightedRow(benchmark::State& state) {
  TallMenu menu;
  Label& name = menu.Name(ROWS / 2);
  bool lit = false;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    lit = !lit;
    name.SetBackColor(lit ? Kelmo::SystemColors::ControlLightLight() : Color::Transparent());
    const Kelmo::WindowFrame frame = Kelmo::Desktop::Current().RenderWindow(menu.Window());
    pixels += std::int64_t{frame.damage.Width} * frame.damage.Height;
    benchmark::DoNotOptimize(frame.pixels);
  }
  state.counters["pixels_per_repaint"] =
      benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepaintOneHighlightedRow)->Unit(benchmark::kMicrosecond);

// The same change with the whole 190 x 11002 window repainted, for comparison.
void BM_RepaintWholeWindow(benchmark::State& state) {
  TallMenu menu;
  Label& name = menu.Name(ROWS / 2);
  bool lit = false;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    lit = !lit;
    name.SetBackColor(lit ? Kelmo::SystemColors::ControlLightLight() : Color::Transparent());
    menu.Window().Invalidate();
    const Kelmo::WindowFrame frame = Kelmo::Desktop::Current().RenderWindow(menu.Window());
    pixels += std::int64_t{frame.damage.Width} * frame.damage.Height;
    benchmark::DoNotOptimize(frame.pixels);
  }
  state.counters["pixels_per_repaint"] =
      benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMillisecond);

}  // namespace

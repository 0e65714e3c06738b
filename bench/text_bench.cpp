// Cost of the text of a typical menu in the system font: measuring every name and shortcut (what
// laying a menu out asks) and drawing them into rows, once the font has seen them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>

#include "toolkit/paint/painter.hpp"

namespace {

// The names and shortcuts of an Edit menu, and a Language menu in five scripts.
const std::vector<std::string>& MenuTexts(bool languages) {
  static const std::vector<std::string> edit = {
      "Undo",    "Ctrl+Z", "Redo",       "Ctrl+Y", "Cut",         "Ctrl+X",     "Copy",
      "Ctrl+C",  "Paste",  "Ctrl+V",     "Delete", "Del",         "Select All", "Ctrl+A",
      "Find...", "Ctrl+F", "Replace...", "Ctrl+H", "Preferences", "Ctrl+,"};
  static const std::vector<std::string> language = {"English", "Deutsch", "Русский", "Ελληνικά",
                                                    "العربية", "עברית",   "中文",    "日本語",
                                                    "한국어",  "Français"};
  return languages ? language : edit;
}

std::shared_ptr<Kelmo::Font> SystemFont() {
  Kelmo::Font::SetDefault(nullptr);
  return Kelmo::Font::Default();
}

void BM_MeasureMenuTexts(benchmark::State& state) {
  const auto font = SystemFont();
  const auto& texts = MenuTexts(state.range(0) != 0);
  for (const auto& text : texts) font->Measure(text);  // first sight: shaped and cached
  for (auto _ : state)
    for (const auto& text : texts) benchmark::DoNotOptimize(font->Measure(text));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_MeasureMenuTexts)->ArgName("languages")->Arg(0)->Arg(1);

void BM_DrawMenuTexts(benchmark::State& state) {
  const auto font = SystemFont();
  const auto& texts = MenuTexts(state.range(0) != 0);
  auto image = Kelmo::Image::Create(200, 22 * static_cast<int>(texts.size()),
                                    Kelmo::Color::FromRgb(0xE0, 0xF0, 0xFF));
  Kelmo::detail::Painter painter(*image);
  for (auto _ : state) {
    int y = 0;
    for (const auto& text : texts) {
      painter.DrawText(*font, text, {0, y, 200, 20}, Kelmo::ContentAlignment::MiddleLeft,
                       Kelmo::Color::FromRgb(0, 0, 0));
      y += 22;
    }
    benchmark::DoNotOptimize(image->Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_DrawMenuTexts)->ArgName("languages")->Arg(0)->Arg(1);

}  // namespace

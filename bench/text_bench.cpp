// Cost of the text of a typical menu in the system font: measuring every name and shortcut (what
// laying a menu out asks) and drawing them into rows, once the font has seen them. Then hostile
// text, each in a face that has shaped nothing yet: one letter under thousands of marks, many
// distinct long lines (the heap the face keeps for them), and characters no installed face has.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>

#include "bench_menus.hpp"
#include "heap_count.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/scalable_face.hpp"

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

// The system face at 11 px, loaded anew: its caches are empty.
std::shared_ptr<const Kelmo::detail::FontFace> FreshSystemFace() {
  const auto file = Kelmo::detail::FindSystemSansSerif();
  std::string error;
  return file ? Kelmo::detail::LoadScalableFace(*file, 11, error) : nullptr;
}

std::string Utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// "a" under this many combining acutes (U+0301).
std::string LongCluster(int marks) {
  std::string text = "a";
  for (int i = 0; i < marks; ++i) text += "\xCC\x81";
  return text;
}

// Measuring one letter with 4,000, 16,000 and 65,535 marks, the first time the face sees it.
void BM_MeasureLongCluster(benchmark::State& state) {
  const std::string text = LongCluster(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto face = FreshSystemFace();
    state.SetIterationTime(KelmoBench::TimeNs([&] { face->Measure(text); }) / 1e9);
  }
}
BENCHMARK(BM_MeasureLongCluster)
    ->ArgName("marks")
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(65535)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A host's whole path with such a name (65,535 marks, 131 KB): added to a menu, shown, renamed
// and shown again, then drawn at a new scale.
void BM_LongClusterMenuName(benchmark::State& state) {
  auto& desktop = Kelmo::Desktop::Current();
  auto& menus = Kelmo::OrvoMenuManager::getInstance();
  const auto file = Kelmo::detail::FindSystemSansSerif();
  const std::string name = LongCluster(65535);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Kelmo::Font::SetDefault(Kelmo::Font::FromFile(file ? file->path : "", 11));
    const std::string menu = "Marks" + std::to_string(round++);
    Kelmo::Form host;
    host.SetBounds({0, 0, 400, 40});
    Kelmo::Label title;
    title.SetText(menu);
    title.SetBounds({4, 4, 60, 20});
    host.Controls().Add(&title);
    host.Show();
    state.ResumeTiming();
    menus.newMenu(menu, KelmoBench::Icons());
    menus.addMenuItem(menu, 0, 1, name, "Ctrl+M", nullptr);
    menus.showMenu(&title, menu);
    desktop.RenderWindow(*desktop.VisibleWindows().front());
    menus.renameMenuItem(menu, name, name + "b");
    desktop.RenderWindow(*desktop.VisibleWindows().front());
    desktop.SetScale(1.5);
    desktop.RenderWindow(*desktop.VisibleWindows().front());
    state.PauseTiming();
    desktop.SetScale(1);
    menus.deleteMenu(menu);
    state.ResumeTiming();
  }
  Kelmo::Font::SetDefault(nullptr);
}
BENCHMARK(BM_LongClusterMenuName)->Iterations(1)->Unit(benchmark::kMillisecond);

// 512 distinct lines of 65,535 spaces each, measured once by one face: the heap the face keeps
// for them afterwards (kept_MB), which its cache of shaped lines bounds.
void BM_DistinctLinesCacheBytes(benchmark::State& state) {
  constexpr int LINES = 512;
  std::int64_t kept = 0;
  for (auto _ : state) {
    const KelmoBench::HeapCount before = KelmoBench::ReadHeap();
    {
      const auto face = FreshSystemFace();
      for (int i = 0; i < LINES; ++i) face->Measure(std::to_string(i) + std::string(65535, ' '));
      kept = KelmoBench::ReadHeap().live_bytes - before.live_bytes;
    }
  }
  state.counters["kept_MB"] = benchmark::Counter(static_cast<double>(kept) / (1 << 20));
}
BENCHMARK(BM_DistinctLinesCacheBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of 65,536 distinct private-use characters (U+F0000 to U+FFFFF) that no installed face
// has, met for the first time: once per process, since the font catalog remembers.
void BM_MissingCharacters(benchmark::State& state) {
  std::string text;
  for (char32_t c = 0xF0000; c <= 0xFFFFF; ++c) text += Utf8(c);
  for (auto _ : state) {
    const auto face = FreshSystemFace();
    state.SetIterationTime(KelmoBench::TimeNs([&] { face->Measure(text); }) / 1e9);
  }
}
BENCHMARK(BM_MissingCharacters)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

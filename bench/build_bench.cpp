// Building a menu: its N entries made as the manager makes them, and a window laid out with
// them. Counters: allocs_per_row and heap_per_row (bytes still held once built) for one row,
// ns_per_row to show that building stays linear in N.
//
// BM_Build builds the same names on every iteration, so after the first one the font knows
// them. BM_BuildFreshNames builds them with a font that has never measured them, as a program
// does with a menu it shows for the first time: what measuring new names costs and keeps is
// counted too.
#include "bench_menus.hpp"
#include "heap_count.hpp"
#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/font_face.hpp"
#include "toolkit/text/scalable_face.hpp"

namespace {

using KelmoBench::ReadHeap;
using KelmoBench::TimeNs;

enum class Names { Known, Fresh };

// The system face loaded anew: its caches are empty. It has already drawn the characters of the
// benchmark's names in another text, since what a font keeps per character is not per name.
std::shared_ptr<Kelmo::Font> FreshSystemFont() {
  const auto file = Kelmo::detail::FindSystemSansSerif();
  if (!file) return nullptr;
  std::string error;
  auto face = Kelmo::detail::LoadScalableFace(*file, 11, error);
  if (!face) return nullptr;
  auto font = Kelmo::detail::FontAccess::Make(std::move(face));
  font->Measure("Ctrl+Item 0123456789 A");
  return font;
}

void Build(benchmark::State& state, Names names) {
  const int rows = static_cast<int>(state.range(0));
  auto& manager = Kelmo::OrvoMenuManager::getInstance();
  // Made once, outside what is counted.
  KelmoBench::Icons();
  KelmoBench::ItemName(rows - 1);
  double total = 0;
  std::int64_t allocations = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    if (names == Names::Fresh) {
      auto font = FreshSystemFont();
      if (!font) {
        state.SkipWithError("no system sans-serif face to measure with");
        return;
      }
      Kelmo::Font::SetDefault(std::move(font));
    }
    auto menu = std::make_unique<Kelmo::OrvoMenu>("Built", KelmoBench::Icons());
    std::unique_ptr<Kelmo::OrvoMenuForm> window;
    const KelmoBench::HeapCount before = ReadHeap();
    const double ns = TimeNs([&] {
      KelmoBench::AddRows(*menu, rows);
      window = std::make_unique<Kelmo::OrvoMenuForm>();
      manager.AddMenuItems2Panel(window->GetImagesPanel(), window->GetTextPanel(),
                                 menu->getMenuItemList());
    });
    const KelmoBench::HeapCount after = ReadHeap();
    allocations += after.allocations - before.allocations;
    bytes += after.live_bytes - before.live_bytes;
    total += ns;
    state.SetIterationTime(ns / 1e9);
    window.reset();
    menu.reset();
    if (names == Names::Fresh) Kelmo::Font::SetDefault(nullptr);
  }
  const double built = static_cast<double>(rows) * static_cast<double>(state.iterations());
  state.counters["allocs_per_row"] = benchmark::Counter(static_cast<double>(allocations) / built);
  state.counters["heap_per_row"] = benchmark::Counter(static_cast<double>(bytes) / built);
  state.counters["ns_per_row"] = benchmark::Counter(total / built);
}

void BM_Build(benchmark::State& state) { Build(state, Names::Known); }
void BM_BuildFreshNames(benchmark::State& state) { Build(state, Names::Fresh); }

BENCHMARK(BM_Build)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFreshNames)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

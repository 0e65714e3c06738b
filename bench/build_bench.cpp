// Building a menu: its N entries made as the manager makes them, and a window laid out with
// them. Counters: allocs_per_row and heap_per_row (bytes still held once built) for one row,
// ns_per_row to show that building stays linear in N.
#include "bench_menus.hpp"
#include "heap_count.hpp"

namespace {

using KelmoBench::ReadHeap;
using KelmoBench::TimeNs;

void BM_Build(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  auto& manager = Kelmo::OrvoMenuManager::getInstance();
  KelmoBench::Icons();  // made once, outside what is counted
  double total = 0;
  std::int64_t allocations = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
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
  }
  const double built = static_cast<double>(rows) * static_cast<double>(state.iterations());
  state.counters["allocs_per_row"] = benchmark::Counter(static_cast<double>(allocations) / built);
  state.counters["heap_per_row"] = benchmark::Counter(static_cast<double>(bytes) / built);
  state.counters["ns_per_row"] = benchmark::Counter(total / built);
}
BENCHMARK(BM_Build)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// The menus every benchmark measures, and the reference fills their figures are compared with.
//
// A menu of N rows: a 16 x 16 icon (another one under the pointer), "Item 0042", "Ctrl+A", and
// a separator after every tenth row. Sizes are fixed at N = 10, 100 and 1000.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <kelmo/kelmo.hpp>

namespace KelmoBench {

constexpr int ROW_PITCH = 22;  // a row's 20 pixels and the 2 below it

// Registers the N-row menu "RowsN" (or "RowsN-copy") with the manager, once per process, and
// returns its name. A copy has rows of its own, so its window can be open beside the original's.
enum class Copy { No, Yes };
std::string DefineMenu(int rows, Copy copy = Copy::No);
// The N rows and separators of that menu, added to `menu` as the manager adds them.
void AddRows(Kelmo::OrvoMenu& menu, int rows);
// The name of row `row` ("Item 0042"). Names are made once and kept: the benchmarks time building
// menus from names a program already has, not formatting them.
const std::string& ItemName(int row);
// The image list every benchmark menu draws its icons from.
std::shared_ptr<Kelmo::ImageList> Icons();

// A host window with a label whose text names the menu; showing the menu from the label builds
// its window on first use, as an application's menu bar does.
class HostedMenu {
 public:
  explicit HostedMenu(int rows, Kelmo::Point label_at = {10, 10}, Copy copy = Copy::No);
  ~HostedMenu();
  HostedMenu(const HostedMenu&) = delete;
  HostedMenu& operator=(const HostedMenu&) = delete;

  // showMenu from the label, then the window's pixels brought up to date.
  Kelmo::WindowFrame Show();
  // A window of the menu that this object owns (CreateMenuForm), shown beside the manager's
  // windows without closing them, then painted.
  Kelmo::WindowFrame ShowOwnWindow();
  Kelmo::Form& Window() const;
  // A screen point in the middle of a row's name cell; rows count separators as rows do on
  // screen, so `row` is an index into the window's entries.
  Kelmo::Point RowPoint(int entry) const;
  // The entry index of the row in the middle of the menu (never a separator).
  int MiddleRow() const;
  int Rows() const { return m_rows; }

 private:
  int m_rows;
  std::unique_ptr<Kelmo::Form> m_host;
  std::unique_ptr<Kelmo::Label> m_label;
  std::unique_ptr<Kelmo::OrvoMenuForm> m_own_window;
};

// Nanoseconds one std::fill (or memset) of `pixels` colours takes here, measured once per size
// and process as the best of several timed batches.
double FillNs(std::size_t pixels);
double MemsetNs(std::size_t pixels);

// Times one piece of work for a manual-time benchmark.
template <class Work>
double TimeNs(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

// Reports the mean time per iteration divided by `reference_ns` as the counter `name`.
void ReportRatio(benchmark::State& state, const char* name, double total_ns, double reference_ns);

}  // namespace KelmoBench

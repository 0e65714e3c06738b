// The benchmark menus and the reference fills.
#include "bench_menus.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace KelmoBench {
namespace {

// Every eleventh entry from index 10 on is a separator (rows 0 to 9, a separator, then row 10 and
// so on); AddRows, DefineMenu, RowPoint and MiddleRow all rely on this spacing.
constexpr int SEPARATOR_EVERY = 10;
// Tall enough for a 1000-row menu to open below its label.
constexpr Kelmo::Rectangle SCREEN{0, 0, 1600, 1000 * 25 + 400};

template <class Fill>
double BestNs(std::size_t pixels, Fill&& fill) {
  // The buffer is allocated once, before any timing, so only the fill itself is measured.
  std::vector<Kelmo::Color> buffer(pixels);
  // Enough repeats per batch for the clock to be precise, then the best of several batches.
  const int repeats = static_cast<int>(std::clamp<std::size_t>(4'000'000 / (pixels + 1), 4, 4000));
  double best = 0;
  // Seven batches are timed and the fastest per-fill figure is kept; for 400 pixels the repeats
  // come to 4'000'000 / 401 = 9975, clamped to 4000.
  for (int batch = 0; batch < 7; ++batch) {
    const double ns = TimeNs([&] {
      for (int i = 0; i < repeats; ++i) {
        fill(buffer.data(), pixels);
        // ClobberMemory stops the compiler from dropping repeated fills as dead stores.
        benchmark::ClobberMemory();
      }
    });
    const double each = ns / repeats;
    // The first batch seeds `best`, since its starting 0 would otherwise always win.
    if (batch == 0 || each < best) best = each;
  }
  benchmark::DoNotOptimize(buffer.data());
  return best;
}

}  // namespace

const std::string& ItemName(int row) {
  static std::vector<std::string> names;
  // Names are made for every index up to `row`, so asking for row 999 once creates all 1000;
  // "%04zu" pads to four digits, so 42 becomes "Item 0042".
  while (static_cast<int>(names.size()) <= row) {
    char text[16];
    std::snprintf(text, sizeof text, "Item %04zu", names.size());
    names.emplace_back(text);
  }
  return names[static_cast<std::size_t>(row)];
}

std::shared_ptr<Kelmo::ImageList> Icons() {
  // The list is built on the first call and the same one is returned afterwards, so every menu
  // shares its two images at indices 0 and 1.
  static const auto icons = [] {
    auto list = std::make_shared<Kelmo::ImageList>();
    list->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0x30, 0x80, 0xD0)));
    list->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0xF0, 0xA0, 0x20)));
    return list;
  }();
  return icons;
}

void AddRows(Kelmo::OrvoMenu& menu, int rows) {
  for (int row = 0; row < rows; ++row) {
    // The separator goes before rows 10, 20 and so on, so it follows each tenth row; row 0 is
    // excluded.
    if (row > 0 && row % SEPARATOR_EVERY == 0)
      menu.addMenuItem(std::make_unique<Kelmo::CustomMenuItem>());
    menu.addMenuItem(std::make_unique<Kelmo::CustomMenuItem>(Icons(), 0, 1, ItemName(row), "Ctrl+A",
                                                             nullptr, "Bench"));
  }
}

std::string DefineMenu(int rows, Copy copy) {
  static std::set<std::string> defined;
  const std::string name = "Rows" + std::to_string(rows) + (copy == Copy::Yes ? "-copy" : "");
  // insert fails for a name already registered, so each menu is built once per process and later
  // calls only return its name.
  if (defined.insert(name).second) {
    Kelmo::Desktop::Current().SetPrimaryScreenBounds(SCREEN);
    auto& menus = Kelmo::OrvoMenuManager::getInstance();
    menus.newMenu(name, Icons());
    for (int row = 0; row < rows; ++row) {
      if (row > 0 && row % SEPARATOR_EVERY == 0) menus.addMenuItemsSeparator(name);
      menus.addMenuItem(name, 0, 1, ItemName(row), "Ctrl+A", nullptr);
    }
  }
  return name;
}

HostedMenu::HostedMenu(int rows, Kelmo::Point label_at, Copy copy)
    : m_rows(rows),
      m_host(std::make_unique<Kelmo::Form>()),
      m_label(std::make_unique<Kelmo::Label>()) {
  // The label's text is the menu name, which Show passes to showMenu.
  const std::string name = DefineMenu(rows, copy);
  m_host->SetBounds({0, 0, 1200, 60});
  m_label->SetText(name);
  m_label->SetBounds({label_at.X, label_at.Y, 60, 20});
  m_host->Controls().Add(m_label.get());
  m_host->Show();
}

HostedMenu::~HostedMenu() {
  // The label goes first: the manager then destroys the window it built for it.
  m_own_window.reset();
  m_label.reset();
  m_host.reset();
}

Kelmo::WindowFrame HostedMenu::Show() {
  // showMenu builds the window on first use; Window then finds it at the first row's screen point.
  Kelmo::OrvoMenuManager::getInstance().showMenu(m_label.get(), m_label->Text());
  return Kelmo::Desktop::Current().RenderWindow(Window());
}

Kelmo::WindowFrame HostedMenu::ShowOwnWindow() {
  m_own_window = Kelmo::OrvoMenuManager::getInstance().CreateMenuForm(m_label.get(), false);
  m_own_window->Show();
  return Kelmo::Desktop::Current().RenderWindow(*m_own_window);
}

// This only finds a window once Show has opened one over RowPoint(0).
Kelmo::Form& HostedMenu::Window() const { return *Kelmo::Desktop::Current().WindowAt(RowPoint(0)); }

Kelmo::Point HostedMenu::RowPoint(int entry) const {
  // The window opens below the label's client area, flush with its left edge; separators take
  // 4 pixels where rows take 22.
  const Kelmo::Point origin = m_label->PointToScreen({0, m_label->Height()});
  // For entry 23: separators = 23 / 11 = 2 and rows_above = 21, so y = origin.Y + 1 + 462 + 8 + 10
  // = origin.Y + 481.
  const int separators = entry / (SEPARATOR_EVERY + 1);
  const int rows_above = entry - separators;
  return {origin.X + 28 + 50, origin.Y + 1 + rows_above * ROW_PITCH + separators * 4 + 10};
}

int HostedMenu::MiddleRow() const {
  // Entries run row, row, ..., separator: every 11th entry from index 10 on is a separator.
  int entry = (m_rows + m_rows / SEPARATOR_EVERY) / 2;
  // If the middle index lands on a separator, it steps back to the row just above it; for 100 rows
  // (100 + 10) / 2 = 55 and 55 % 11 = 0, so 55 stays.
  if (entry % (SEPARATOR_EVERY + 1) == SEPARATOR_EVERY) --entry;
  return entry;
}

double FillNs(std::size_t pixels) {
  // Results are cached per size, so each size is timed once per process.
  static std::map<std::size_t, double> measured;
  if (auto found = measured.find(pixels); found != measured.end()) return found->second;
  const Kelmo::Color colour = Kelmo::SystemColors::Control();
  return measured[pixels] = BestNs(pixels, [colour](Kelmo::Color* data, std::size_t count) {
           std::fill(data, data + count, colour);
         });
}

double MemsetNs(std::size_t pixels) {
  static std::map<std::size_t, double> measured;
  if (auto found = measured.find(pixels); found != measured.end()) return found->second;
  return measured[pixels] = BestNs(pixels, [](Kelmo::Color* data, std::size_t count) {
           // Zero bytes with memset are the plain-memory reference that the colour fill is
           // compared with.
           std::memset(static_cast<void*>(data), 0, count * sizeof(Kelmo::Color));
         });
}

void ReportRatio(benchmark::State& state, const char* name, double total_ns, double reference_ns) {
  // total_ns covers every iteration; 2,000,000 ns over 1000 iterations is 2000 ns, and against a
  // 500 ns reference the counter reads 4.
  const double per_iteration = total_ns / static_cast<double>(state.iterations());
  state.counters[name] = benchmark::Counter(per_iteration / reference_ns);
}

}  // namespace KelmoBench

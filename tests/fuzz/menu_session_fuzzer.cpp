// Fuzzes whole sessions with Kelmo's menus. The input is read as a script of steps: a host
// defining, editing, clearing, deleting and showing menus, fitting them to one or several
// screens, making, moving and destroying its labels, its own menu windows and a menu bar, and
// keeping a window's record; and a person moving the pointer, clicking, turning the wheel,
// pressing keys and letting time pass; click callbacks and closed handlers re-enter the manager,
// destroy labels, windows and the bar, extend the bar, and throw. Some labels are kept for later
// inputs, and the last of them are destroyed only at exit, as a host's labels with static
// storage are.
//
// Checked after every step: a call that refused (false, nullptr, or a refusing diagnostic)
// reported exactly one line and changed nothing a person can see, no menu window is its own
// ancestor, and a kept record's rows can be read. Checked after the script: a menu defined
// afresh still shows, and a click on its row reaches its callback. The sanitizers watch
// everything else.
//
// The manager and the desktop live as long as the process, so each input names its menus with a
// prefix of its own and destroys what it made (but the labels it keeps for later); inputs
// therefore do not see each other's menus, and a crash reproduces from its input alone or with
// the inputs that ran before it.
#include <any>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <kelmo/kelmo.hpp>

namespace {

using Kelmo::Point;
using Kelmo::Rectangle;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "menu session fuzzer: %s\n", what.c_str());
  std::abort();
}

// What a callback throws; the session catches only this.
struct CallbackThrew {};

// The bytes of the input, read from the front; past the end every byte reads as 0.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool More() const { return m_at < m_size; }
  int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  int Below(int count) { return Byte() % count; }
  template <class T, std::size_t N>
  const T& OneOf(const std::array<T, N>& choices) {
    return choices[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

Kelmo::OrvoMenuManager& Menus() { return Kelmo::OrvoMenuManager::getInstance(); }
Kelmo::Desktop& Screen() { return Kelmo::Desktop::Current(); }

std::size_t g_diagnostics = 0;

constexpr int MENU_SLOTS = 4;
constexpr int LABEL_SLOTS = 4;
constexpr int WINDOW_SLOTS = 2;
// Labels kept past their input; the oldest goes when another is kept.
constexpr std::size_t LATE_LABELS = 4;
// Titles one input may give its menu bars.
constexpr int MAX_TITLES = 12;
// How often the host's closed handler acts in one step.
constexpr int HANDLER_ACTS_PER_STEP = 4;
// Bounds that keep one input cheap: its menus' entries, and the grabs it asks for.
constexpr int MAX_ENTRIES = 48;
constexpr int MAX_GRABS = 2;
// A small screen keeps each grab cheap; the menus' placement rules meet its edges all the sooner.
constexpr Rectangle DEFAULT_SCREEN{0, 0, 400, 300};

const std::array<int, 8> IMAGE_INDICES{-1, 0, 1, 5, -2, (1 << 16) + 1, 0x8000, 0xFFFF};
const std::array<std::string, 5> ITEM_NAMES{"Open", " Open ", "Save", "Sa ve", ""};
const std::array<std::string, 3> SHORTCUTS{"", "Ctrl+O", "Ctrl+Shift+Alt+F12 and more"};
const std::array<std::string, 5> TITLES{"&File", "E&dit", "", "&&Tools", "&"};
const std::array<std::int64_t, 12> TIMES{0,    1,    50,   299,  300, 1999,
                                         2000, 2001, 2500, 5000, -1,  INT64_MAX};
const std::array<Rectangle, 6> SCREENS{DEFAULT_SCREEN,
                                       Rectangle{0, 0, 640, 200},
                                       Rectangle{-500, -300, 640, 480},
                                       Rectangle{INT_MIN, INT_MIN, 200, 200},
                                       Rectangle{INT_MAX - 100, 0, 100, 100},
                                       Rectangle{0, 0, 0, 0}};
const std::array<int, 6> NOTCHES{1, -1, 3, -40, INT_MAX, INT_MIN};
const std::array<Point, 6> FAR_POINTS{Point{INT_MAX, INT_MAX}, Point{INT_MIN, INT_MIN},
                                      Point{INT_MAX, 0},       Point{-1, -1},
                                      Point{40000, 30000},     Point{INT_MIN, INT_MAX}};
const std::array<Kelmo::ImageLayout, 5> LAYOUTS{
    Kelmo::ImageLayout::None, Kelmo::ImageLayout::Tile, Kelmo::ImageLayout::Center,
    Kelmo::ImageLayout::Stretch, Kelmo::ImageLayout::Zoom};
const std::array<Kelmo::Key, 13> KEYS{Kelmo::Key::Escape,   Kelmo::Key::Enter,    Kelmo::Key::Space,
                                      Kelmo::Key::Up,       Kelmo::Key::Down,     Kelmo::Key::Left,
                                      Kelmo::Key::Right,    Kelmo::Key::Home,     Kelmo::Key::End,
                                      Kelmo::Key::PageUp,   Kelmo::Key::PageDown, Kelmo::Key::Tab,
                                      Kelmo::Key::Character};

// Everything a person could see: the visible windows front to back with their whole widget
// trees, the host's labels, the pointer, the clock and the screen.
class Fingerprint {
 public:
  explicit Fingerprint(const std::vector<Kelmo::Label*>& host_labels) {
    for (Kelmo::Form* window : Screen().VisibleWindows()) Describe(*window);
    for (Kelmo::Label* label : host_labels)
      if (label) Describe(*label);
    const Point pointer = Screen().PointerPosition();
    const Rectangle screen = Screen().PrimaryScreenBounds();
    Add(reinterpret_cast<std::uintptr_t>(Screen().Hovered()));
    for (const int value : {pointer.X, pointer.Y, screen.X, screen.Y, screen.Width, screen.Height})
      Add(static_cast<std::uint64_t>(value));
    Add(static_cast<std::uint64_t>(Screen().NowMs()));
  }
  bool operator==(const Fingerprint&) const = default;

 private:
  void Add(std::uint64_t value) { m_values.push_back(value); }
  void Add(const std::string& text) {
    Add(text.size());
    for (const char c : text) Add(static_cast<unsigned char>(c));
  }
  void Add(Kelmo::Color c) { Add(std::uint64_t{c.A} << 24 | c.R << 16 | c.G << 8 | c.B); }

  void Describe(const Kelmo::Control& c) {
    Add(reinterpret_cast<std::uintptr_t>(&c));
    const Rectangle bounds = c.Bounds();
    for (const int value : {bounds.X, bounds.Y, bounds.Width, bounds.Height})
      Add(static_cast<std::uint64_t>(value));
    Add(static_cast<std::uint64_t>(c.Visible()) << 1 | static_cast<std::uint64_t>(c.Enabled()));
    Add(c.BackColor());
    Add(c.ForeColor());
    Add(reinterpret_cast<std::uintptr_t>(c.BackgroundImage().get()));
    Add(static_cast<std::uint64_t>(c.BackgroundImageLayout()));
    if (const auto* label = dynamic_cast<const Kelmo::Label*>(&c)) {
      Add(label->Text());
      Add(static_cast<std::uint64_t>(label->BorderStyle()));
      Add(static_cast<std::uint64_t>(label->ImageIndex()));
      Add(reinterpret_cast<std::uintptr_t>(label->ImageList().get()));
    }
    Add(static_cast<std::uint64_t>(c.Controls().Count()));
    for (const Kelmo::Control* child : c.Controls()) Describe(*child);
  }

  std::vector<std::uint64_t> m_values;
};

// Host labels kept from earlier inputs, some with a menu window built for them. Made before the
// manager is first used, this is destroyed after everything the library made later.
std::vector<std::unique_ptr<Kelmo::Label>> g_late_labels;

class Session;
Session* g_session = nullptr;

class Session {
 public:
  Session(const std::uint8_t* data, std::size_t size, std::uint64_t generation)
      : m_script(data, size), m_generation(generation) {
    // Every input starts on the same screen with the pointer outside everything, whatever the
    // previous one left.
    Screen().SetPrimaryScreenBounds(DEFAULT_SCREEN);
    Menus().setFitToScreen(false);
    Screen().PointerLeave();
    Screen().MovePointer({-1000, -1000});
    m_prefix = "s" + std::to_string(generation) + ".";
    m_images = std::make_shared<Kelmo::ImageList>();
    for (int i = 0; i < 3; ++i)
      m_images->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(80 * i, 200, 40)));
    m_host = std::make_unique<Kelmo::Form>();
    m_host->SetBounds({0, 0, 400, 30});
    m_host->Show();
    m_labels.resize(LABEL_SLOTS);
    m_windows.resize(WINDOW_SLOTS);
    g_session = this;
  }

  ~Session() {
    g_session = nullptr;
    // Host windows, labels and the bar go before the host forms; the menus stay registered under
    // this input's prefix, which no later input uses.
    m_windows.clear();
    m_labels.clear();
    m_bar.reset();
    m_panel.reset();
    m_host.reset();
    m_other_host.reset();
    // Timers of this input's hidden windows fire now rather than in the next input.
    Screen().AdvanceTime(5000);
  }

  void Run() {
    for (int step = 0; step < 256 && m_script.More(); ++step) {
      m_handler_acts = HANDLER_ACTS_PER_STEP;
      try {
        Step();
      } catch (const CallbackThrew&) {
        // A host's exception reaches the caller of the call that ran the callback.
      }
      CheckNoWindowIsItsOwnAncestor();
      ReadTheKeptRecord();
    }
    CheckAFreshMenuStillWorks();
  }

 private:
  std::string MenuName(int slot) const { return m_prefix + "M" + std::to_string(slot); }

  // A menu name as a host might pass it: registered or not, sometimes with white space.
  std::string SomeMenuName() {
    const int slot = m_script.Below(MENU_SLOTS);
    switch (m_script.Below(8)) {
      case 0:
        return " " + MenuName(slot) + " ";
      case 1:
        return m_prefix + "unknown";
      default:
        return MenuName(slot);
    }
  }
  std::string SomeItemName() {
    return m_script.Below(4) == 0 ? SomeMenuName() : m_script.OneOf(ITEM_NAMES);
  }

  Kelmo::Label* SomeLabel() {
    return m_labels[static_cast<std::size_t>(m_script.Below(LABEL_SLOTS))].get();
  }

  // Mostly on and around the visible windows, where the menus decide things; sometimes on the
  // host's labels, anywhere on the screen, or far out.
  Point SomePoint() {
    const std::vector<Kelmo::Form*> windows = Screen().VisibleWindows();
    const int kind = m_script.Below(16);
    if (kind < 10 && !windows.empty()) {
      const Rectangle r =
          windows[static_cast<std::size_t>(m_script.Below(static_cast<int>(windows.size())))]
              ->Bounds();
      const auto across = [&](int start, int length) {
        const std::int64_t offset =
            std::int64_t{m_script.Byte()} * (std::int64_t{length} + 6) / 255;
        return Kelmo::detail::ClampToInt(std::int64_t{start} - 3 + offset);
      };
      return {across(r.X, r.Width), across(r.Y, r.Height)};
    }
    if (kind < 12)
      if (const Kelmo::Label* label = SomeLabel())
        return label->PointToScreen({label->Width() / 2, label->Height() / 2});
    if (kind < 15) return {m_script.Byte() * 4, m_script.Byte() * 3};
    return m_script.OneOf(FAR_POINTS);
  }

  // What a callback does, chosen when its row is added.
  Kelmo::MyDelegateFunction SomeCallback() {
    const int action = m_script.Below(13);
    if (action == 0) return nullptr;
    const int argument = m_script.Byte();
    const std::uint64_t generation = m_generation;
    return [action, argument, generation](const std::string& menu, const std::string& item) {
      if (g_session && g_session->m_generation == generation)
        g_session->React(action, argument, menu, item);
    };
  }

  // What the host does when told a menu closed: nothing, show a menu, throw, or destroy,
  // extend or open its menu bar. A handler that shows a menu on every close would go on for
  // ever (each showing replaces, and so closes, the last), so it acts a few times per step.
  Kelmo::MenuClosedFunction SomeClosedHandler() {
    const int action = m_script.Below(7);
    if (action == 0) return nullptr;
    const int argument = m_script.Byte();
    const std::uint64_t generation = m_generation;
    return [action, argument, generation](const std::string&, Kelmo::CloseReason) {
      if (!g_session || g_session->m_generation != generation) return;
      if (g_session->m_handler_acts == 0) return;
      --g_session->m_handler_acts;
      switch (action) {
        case 2:
          throw CallbackThrew{};
        case 3:
          Menus().showMenu(Point{argument, argument}, g_session->MenuName(argument % MENU_SLOTS));
          break;
        case 4:
          g_session->m_bar.reset();
          break;
        case 5:
          g_session->AddTitles(argument);
          break;
        case 6:
          if (Kelmo::MenuBar* bar = g_session->m_bar.get(); bar && bar->Count() > 0)
            bar->Open(argument % bar->Count());
          break;
        default:
          break;
      }
    };
  }

  // Titles for the bar, opening this input's menus; enough of them to move the titles in memory.
  void AddTitles(int argument) {
    for (int i = 0; i < 1 + argument % 3 && m_bar && m_titles < MAX_TITLES; ++i) {
      const std::string& title = TITLES[static_cast<std::size_t>(argument + i) % TITLES.size()];
      m_titles += m_bar->AddMenu(title.empty() ? "&More" : title, MenuName((argument + i) % 4));
    }
  }

  void React(int action, int argument, const std::string& menu, const std::string& item) {
    switch (action) {
      case 11:
        m_bar.reset();
        break;
      case 12:
        AddTitles(argument);
        break;
      case 2:
        throw CallbackThrew{};
      case 3:
        Menus().showMenu(Point{argument * 3, argument * 2}, MenuName(argument % MENU_SLOTS));
        break;
      case 4:
        m_labels[static_cast<std::size_t>(argument % LABEL_SLOTS)].reset();
        break;
      case 5:
        if (m_entries < MAX_ENTRIES && Menus().addMenuItem(menu, 0, 1, "More", "", nullptr))
          ++m_entries;
        break;
      case 6:
        Menus().renameMenuItem(menu, item, item + "!");
        break;
      case 7:
        Screen().AdvanceTime(2500);
        break;
      case 8:
        m_windows[static_cast<std::size_t>(argument % WINDOW_SLOTS)].reset();
        break;
      case 9:
        Screen().PressKey(Kelmo::Key::Escape);
        break;
      case 10:
        if (Kelmo::Label* label = m_labels[static_cast<std::size_t>(argument % LABEL_SLOTS)].get())
          Menus().showMenu(label, MenuName(argument % MENU_SLOTS));
        break;
      default:
        break;
    }
  }

  // Runs a call that may refuse. A refusal must report exactly one line and change nothing.
  template <class Call>
  void Refusable(const char* what, Call call) {
    const Fingerprint before(HostLabels());
    const std::size_t diagnostics = g_diagnostics;
    const bool refused = !call();
    if (!refused) return;
    if (g_diagnostics != diagnostics + 1)
      Fail(std::string(what) + " refused with " + std::to_string(g_diagnostics - diagnostics) +
           " diagnostics instead of one");
    if (!(Fingerprint(HostLabels()) == before))
      Fail(std::string(what) + " refused but changed what the screen shows");
  }

  // A void call that refuses by reporting: a diagnostic means it must have changed nothing.
  template <class Call>
  void RefusableVoid(const char* what, Call call) {
    Refusable(what, [&] {
      const std::size_t diagnostics = g_diagnostics;
      call();
      return g_diagnostics == diagnostics;
    });
  }

  std::vector<Kelmo::Label*> HostLabels() const {
    std::vector<Kelmo::Label*> labels;
    for (const auto& label : m_labels) labels.push_back(label.get());
    return labels;
  }

  bool RoomForEntry() const { return m_entries < MAX_ENTRIES; }

  // One screen, two side by side, a screen left of the primary one, or none (refused).
  std::vector<Rectangle> SomeScreens() {
    switch (m_script.Below(4)) {
      case 0:
        return {};
      case 1:
        return {m_script.OneOf(SCREENS)};
      case 2:
        return {DEFAULT_SCREEN, Rectangle{400, 0, 300, 200}};
      default:
        return {Rectangle{-300, 0, 300, 300}, m_script.OneOf(SCREENS)};
    }
  }

  void Step() {
    switch (m_script.Below(34)) {
      case 0:
        Refusable("newMenu", [&] {
          const std::string name = SomeMenuName();
          return Menus().newMenu(name, m_script.Below(4) == 0 ? nullptr : m_images);
        });
        break;
      case 1:
      case 2:
        if (!RoomForEntry()) break;
        Refusable("addMenuItem", [&] {
          const std::string menu = SomeMenuName();
          const int init = m_script.OneOf(IMAGE_INDICES);
          const int sel = m_script.OneOf(IMAGE_INDICES);
          const std::string name = SomeItemName();
          const std::string shortcut = m_script.OneOf(SHORTCUTS);
          const Kelmo::MyDelegateFunction callback = SomeCallback();
          const bool added = Menus().addMenuItem(menu, init, sel, name, shortcut, callback);
          m_entries += added;
          return added;
        });
        break;
      case 3:
        if (!RoomForEntry()) break;
        Refusable("addParentMenuItem", [&] {
          const std::string menu = SomeMenuName();
          const int init = m_script.OneOf(IMAGE_INDICES);
          const int sel = m_script.OneOf(IMAGE_INDICES);
          const std::string submenu = SomeMenuName();
          const bool added = Menus().addParentMenuItem(menu, init, sel, submenu);
          m_entries += added;
          return added;
        });
        break;
      case 4:
        if (!RoomForEntry()) break;
        Refusable("addMenuItemsSeparator", [&] {
          const bool added = Menus().addMenuItemsSeparator(SomeMenuName());
          m_entries += added;
          return added;
        });
        break;
      case 5:
        Refusable("renameMenuItem", [&] {
          const std::string menu = SomeMenuName();
          const std::string item = SomeItemName();
          const std::string new_name = SomeItemName();
          return Menus().renameMenuItem(menu, item, new_name);
        });
        break;
      case 6:
        Refusable("enableMenuItem", [&] {
          const std::string menu = SomeMenuName();
          const std::string item = SomeItemName();
          const bool enable = m_script.Below(2) == 0;
          return Menus().enableMenuItem(menu, item, enable);
        });
        break;
      case 7:
        Refusable("enableAllMenuItems", [&] {
          const std::string menu = SomeMenuName();
          const bool enable = m_script.Below(2) == 0;
          return Menus().enableAllMenuItems(menu, enable);
        });
        break;
      case 8:
        Refusable("setMenuItemTextColour", [&] {
          const std::string menu = SomeMenuName();
          const std::string item = SomeItemName();
          const Kelmo::Color colour = Kelmo::Color::FromArgb(m_script.Byte(), 200, 0, 0);
          return Menus().setMenuItemTextColour(menu, item, colour);
        });
        break;
      case 9:
        Refusable("setMenuBackground", [&] {
          const std::string menu = SomeMenuName();
          const auto left = m_script.Below(3) == 0 ? nullptr : m_images->At(0);
          const Kelmo::ImageLayout left_layout = m_script.OneOf(LAYOUTS);
          const auto right = m_script.Below(3) == 0 ? nullptr : m_images->At(1);
          const Kelmo::ImageLayout right_layout = m_script.OneOf(LAYOUTS);
          return Menus().setMenuBackground(menu, left, left_layout, right, right_layout);
        });
        break;
      case 10:
        Refusable("showMenu from a label", [&] {
          Kelmo::Label* label = SomeLabel();
          const std::string menu = SomeMenuName();
          return Menus().showMenu(label, menu);
        });
        break;
      case 11:
        Refusable("showMenu at a point", [&] {
          const Point at = SomePoint();
          const std::string menu = SomeMenuName();
          return Menus().showMenu(at, menu);
        });
        break;
      case 12:
      case 13:
      case 14:
        Screen().MovePointer(SomePoint());
        break;
      case 15:
        Screen().Click(SomePoint());
        break;
      case 16:
        if (m_script.Below(2) == 0)
          Screen().SweepPointer(SomePoint());
        else
          Screen().FollowPointer(SomePoint());
        break;
      case 17:
        // Refused only when the clock stays put: the ticks of a clock that moves may run handlers
        // that report mistakes of their own (a closed handler showing an unknown menu).
        Refusable("AdvanceTime", [&] {
          const std::int64_t ms = m_script.OneOf(TIMES);
          const std::int64_t before = Screen().NowMs();
          Screen().AdvanceTime(ms);
          return ms == 0 || Screen().NowMs() != before;
        });
        break;
      case 18: {
        Kelmo::KeyEventArgs key;
        key.KeyCode = m_script.OneOf(KEYS);
        key.Character = U"oOsS!"[m_script.Below(5)];
        key.Shift = m_script.Below(4) == 0;
        key.Ctrl = m_script.Below(8) == 0;
        Screen().PressKey(key);
        break;
      }
      case 19:
        if (m_script.Below(2) == 0)
          Screen().PointerLeave();
        else
          Screen().ApplicationDeactivated();
        break;
      case 20:
        HostLabelStep();
        break;
      case 21:
        HostWindowStep();
        break;
      case 22:
        RefusableVoid("SetPrimaryScreenBounds",
                      [&] { Screen().SetPrimaryScreenBounds(m_script.OneOf(SCREENS)); });
        break;
      case 23:
        if (m_grabs++ < MAX_GRABS) Screen().GrabScreen();
        break;
      case 24:
        Menus().setMenuClosedHandler(SomeClosedHandler());
        break;
      case 25:
        BarStep();
        break;
      case 26: {
        Kelmo::KeyEventArgs key;
        key.KeyCode = Kelmo::Key::Character;
        key.Character = U"fdtFDm"[m_script.Below(6)];
        key.Alt = true;
        Screen().PressKey(key);
        break;
      }
      case 27:
        LateLabelStep();
        break;
      case 28:
        RefusableVoid("SetScreens", [&] { Screen().SetScreens(SomeScreens()); });
        break;
      case 29: {
        const Point at = SomePoint();
        Screen().Wheel(at, m_script.OneOf(NOTCHES));
        break;
      }
      case 30:
        Menus().setFitToScreen(m_script.Below(2) == 0);
        break;
      case 31:
        Refusable("clearMenu", [&] { return Menus().clearMenu(SomeMenuName()); });
        break;
      case 32:
        Refusable("deleteMenu", [&] { return Menus().deleteMenu(SomeMenuName()); });
        break;
      case 33:
        KeepARecord();
        break;
    }
  }

  // The host's menu bar: made in the host form or in a panel, given titles, opened, moved with
  // its panel between windows, and destroyed, also while one of its menus is open.
  void BarStep() {
    switch (m_script.Below(6)) {
      case 0:
        m_bar = std::make_unique<Kelmo::MenuBar>();
        if (m_script.Below(2) == 0)
          m_host->Controls().Add(m_bar.get());
        else
          Panel().Controls().Add(m_bar.get());
        break;
      case 1:
        m_bar.reset();
        break;
      case 2:
        if (!m_bar || m_titles >= MAX_TITLES) break;
        Refusable("MenuBar::AddMenu", [&] {
          const std::string& title = m_script.OneOf(TITLES);
          const std::string menu = SomeMenuName();
          const bool added = m_bar->AddMenu(title, menu);
          m_titles += added;
          return added;
        });
        break;
      case 3:
        if (!m_bar) break;
        Refusable("MenuBar::Open", [&] { return m_bar->Open(m_script.Below(8) - 1); });
        break;
      case 4:
        // The panel joins the host form, another window, or none.
        switch (m_script.Below(3)) {
          case 0:
            m_host->Controls().Add(&Panel());
            break;
          case 1:
            OtherHost().Controls().Add(&Panel());
            break;
          default:
            if (Kelmo::Control* parent = Panel().Parent()) parent->Controls().Remove(&Panel());
            break;
        }
        break;
      case 5:
        if (m_script.Below(2) == 0)
          OtherHost().Show();
        else
          OtherHost().Hide();
        break;
    }
  }

  Kelmo::Panel& Panel() {
    if (!m_panel) {
      m_panel = std::make_unique<Kelmo::Panel>();
      m_panel->SetBounds({0, 0, 300, 30});
    }
    return *m_panel;
  }
  Kelmo::Form& OtherHost() {
    if (!m_other_host) {
      m_other_host = std::make_unique<Kelmo::Form>();
      m_other_host->SetBounds({50, 200, 300, 60});
    }
    return *m_other_host;
  }

  // Labels that outlive this input: kept, with any menu window built for them, until a later
  // input keeps more, or until the process ends; a kept label may show a menu again.
  void LateLabelStep() {
    auto& slot = m_labels[static_cast<std::size_t>(m_script.Below(LABEL_SLOTS))];
    if (m_script.Below(2) == 0) {
      if (!slot) return;
      if (g_late_labels.size() == LATE_LABELS) g_late_labels.erase(g_late_labels.begin());
      g_late_labels.push_back(std::move(slot));
      return;
    }
    if (g_late_labels.empty()) return;
    Kelmo::Label& late = *g_late_labels[static_cast<std::size_t>(
        m_script.Below(static_cast<int>(g_late_labels.size())))];
    Refusable("showMenu from a kept label", [&] { return Menus().showMenu(&late, late.Text()); });
  }

  // A host may keep the record of a menu window it sees (the front-most one) for as long as it
  // likes, also past its window and its menu.
  void KeepARecord() {
    const std::vector<Kelmo::Form*> windows = Screen().VisibleWindows();
    m_kept.reset();
    for (Kelmo::Form* window : windows) {
      const auto* held = std::any_cast<std::shared_ptr<Kelmo::MenuInfo>>(&window->Tag());
      if (held == nullptr) continue;
      m_kept = *held;
      return;
    }
  }

  // A kept record's list is always there to read: the menu's rows, or none once it is deleted.
  // Every name is read, so that the sanitizers see each access.
  void ReadTheKeptRecord() {
    if (!m_kept) return;
    Kelmo::MenuItemList* rows = m_kept->GetCustomMenuItemList();
    if (rows == nullptr) return;
    for (const auto& row : *rows)
      if (row && !row->IsLine()) m_kept_text += row->GetNameLabel()->Text().size();
  }

  // The host's labels: made (showing their menu when clicked, as a menu bar does), moved, sunk,
  // renamed and destroyed, also while their menu is open.
  void HostLabelStep() {
    auto& slot = m_labels[static_cast<std::size_t>(m_script.Below(LABEL_SLOTS))];
    switch (m_script.Below(5)) {
      case 0: {
        slot = std::make_unique<Kelmo::Label>();
        Kelmo::Label* label = slot.get();
        label->SetText(SomeMenuName());
        label->SetBounds({m_script.Byte(), m_script.Below(20), 60, 20});
        label->Click += [label](Kelmo::Control*, const Kelmo::EventArgs&) {
          Menus().showMenu(label, label->Text());
        };
        m_host->Controls().Add(label);
        break;
      }
      case 1:
        slot.reset();
        break;
      case 2:
        if (slot) slot->SetLocation(SomePoint());
        break;
      case 3:
        if (slot) slot->SetBorderStyle(static_cast<Kelmo::BorderStyle>(m_script.Below(3)));
        break;
      case 4:
        if (slot) slot->SetText(SomeMenuName());
        break;
    }
  }

  // Menu windows the host builds and owns itself.
  void HostWindowStep() {
    auto& slot = m_windows[static_cast<std::size_t>(m_script.Below(WINDOW_SLOTS))];
    switch (m_script.Below(5)) {
      case 0:
        Refusable("CreateMenuForm", [&] {
          Kelmo::Label* label = SomeLabel();
          const bool submenu = m_script.Below(2) == 0;
          auto built = Menus().CreateMenuForm(label, submenu);
          if (!built) return false;
          slot = std::move(built);
          return true;
        });
        break;
      case 1:
        if (slot) slot->Show();
        break;
      case 2:
        slot.reset();
        break;
      case 3:
        if (slot) Menus().Prepare2ShowMenu(slot.get(), SomePoint(), Kelmo::Size{60, 20});
        break;
      case 4:
        if (Kelmo::Label* row = SomeLabel(); slot && row)
          Menus().Prepare2ShowSubMenu(slot.get(), row);
        break;
    }
  }

  static Kelmo::MenuInfo* InfoOf(Kelmo::Control* window) {
    auto* held = window ? std::any_cast<std::shared_ptr<Kelmo::MenuInfo>>(&window->Tag()) : nullptr;
    return held ? held->get() : nullptr;
  }

  // A menu opened inside itself would take its rows out of its own window.
  static void CheckNoWindowIsItsOwnAncestor() {
    for (Kelmo::Form* window : Screen().VisibleWindows()) {
      Kelmo::Control* step = window;
      for (int depth = 0; depth < 64; ++depth) {
        Kelmo::MenuInfo* info = InfoOf(step);
        step = info ? info->GetParentMenuForm() : nullptr;
        if (!step) break;
        if (step == window) Fail("a visible menu window is its own ancestor");
      }
    }
  }

  void CheckAFreshMenuStillWorks() {
    // The host has stopped acting on closed menus; whatever else happened stays as it is.
    Menus().setMenuClosedHandler(nullptr);
    Screen().SetPrimaryScreenBounds(DEFAULT_SCREEN);
    const std::string fresh = m_prefix + "fresh";
    std::vector<std::string> clicks;
    const auto record = [&clicks](const std::string& menu, const std::string& item) {
      clicks.push_back(menu + "/" + item);
    };
    if (!Menus().newMenu(fresh, m_images) || !Menus().addMenuItem(fresh, 0, 1, "Go", "", record))
      Fail("a fresh menu could not be defined");
    if (!Menus().showMenu(Point{100, 100}, fresh)) Fail("a fresh menu could not be shown");
    const std::vector<Kelmo::Form*> windows = Screen().VisibleWindows();
    if (windows.empty()) Fail("a fresh menu shows no window");
    const Rectangle shown = windows.front()->Bounds();
    Screen().Click({shown.X + 29 + 50, shown.Y + 1 + 10});
    if (clicks != std::vector<std::string>{fresh + "/Go"})
      Fail("a click on a fresh menu's row did not reach its callback once");
  }

  Script m_script;
  std::uint64_t m_generation;
  std::string m_prefix;
  std::shared_ptr<Kelmo::ImageList> m_images;
  std::unique_ptr<Kelmo::Form> m_host;  // made before the labels, which leave it as they go
  std::vector<std::unique_ptr<Kelmo::Label>> m_labels;
  std::vector<std::unique_ptr<Kelmo::OrvoMenuForm>> m_windows;
  // The menu bar, the panel it may sit in, and a second window the panel may move to; made
  // when first needed.
  std::unique_ptr<Kelmo::MenuBar> m_bar;
  std::unique_ptr<Kelmo::Panel> m_panel;
  std::unique_ptr<Kelmo::Form> m_other_host;
  int m_titles = 0;
  int m_handler_acts = 0;
  std::shared_ptr<Kelmo::MenuInfo> m_kept;
  std::size_t m_kept_text = 0;  // the lengths of the names read through m_kept
  int m_entries = 0;
  int m_grabs = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The built-in font needs no files and measures every character alike, so runs are quick and
  // repeatable; diagnostics are counted, not printed. Access keys are on for every input, so
  // that Alt opens bar titles; turning them off walks every menu ever registered.
  Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn());
  Kelmo::SetDiagnosticHandler([](const std::string&) { ++g_diagnostics; });
  Kelmo::OrvoMenuManager::getInstance().setAccessKeys(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::uint64_t generation = 0;
  Session session(data, size, generation++);
  session.Run();
  return 0;
}

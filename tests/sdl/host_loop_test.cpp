// The SDL2 backend inside a host's own SDL loop, on SDL's offscreen driver: the host owns a window
// of its own, makes up the events a person would cause, and hands them over as it polls them.
// What is checked is what the host and the person see: which events the backend takes, the
// callbacks and close reasons, and the native windows SDL holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>
#include <kelmo/sdl.hpp>

// SDL's X11 driver, tried where the environment names an X server, loads libdbus, which keeps
// process-wide allocations that only dbus_shutdown() releases; a sanitized run suppresses them,
// as the X tests do.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using Kelmo::CloseReason;
namespace Sdl = Kelmo::Sdl;

// Every row is 22 pixels high after the window's 1-pixel frame; x = 60 is inside the name cell.
constexpr int ROW_X = 60;
int RowY(int row) { return 1 + 22 * row + 10; }

std::string Name(CloseReason why) {
  switch (why) {
    case CloseReason::ItemClicked:
      return "ItemClicked";
    case CloseReason::Escape:
      return "Escape";
    case CloseReason::ClickedOutside:
      return "ClickedOutside";
    default:
      return "other";
  }
}

SDL_Event Button(SDL_Window* window, std::uint32_t type, std::uint8_t button, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.windowID = SDL_GetWindowID(window);
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(SDL_Window* window, int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(window);
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event KeyDown(SDL_Window* window, SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event Text(SDL_Window* window, const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  event.text.windowID = SDL_GetWindowID(window);
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  return event;
}

// The shown native windows whose title is `title`.
std::vector<SDL_Window*> Shown(const std::string& title) {
  std::vector<SDL_Window*> found;
  // SDL numbers windows from 1 and does not reuse ids; the tests make only a few.
  for (std::uint32_t id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window != nullptr && SDL_GetWindowTitle(window) == title &&
        (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0)
      found.push_back(window);
  }
  return found;
}

// Any window SDL still holds with this title, shown or not.
bool Exists(const std::string& title) {
  for (std::uint32_t id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window != nullptr && SDL_GetWindowTitle(window) == title) return true;
  }
  return false;
}

class HostLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in its own process, so the variables concern this test only. The offscreen
    // display reports no density: without KELMO_SCALE the scale is 1.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("KELMO_SCALE");
    Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn());
    Kelmo::SetDiagnosticHandler([this](const std::string& line) { diagnostics.push_back(line); });
    auto icons = std::make_shared<Kelmo::ImageList>();
    icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0x3C, 0x78, 0xC8)));
    auto record = [this](const std::string& menu, const std::string& item) {
      log.push_back(menu + " > " + item);
    };
    menus().newMenu("Context", icons);
    menus().addMenuItem("Context", 0, -1, "Copy", "Ctrl+C", record);
    menus().addMenuItem("Context", 0, -1, "Paste", "Ctrl+V", record);
    menus().setMenuClosedHandler([this](const std::string& menu, CloseReason why) {
      log.push_back(menu + " " + Name(why));
    });
  }

  void TearDown() override {
    menus().setMenuClosedHandler(nullptr);
    Kelmo::SetDiagnosticHandler(nullptr);
    if (host != nullptr) SDL_DestroyWindow(host);
    SDL_Quit();
  }

  // The host's side of a loop: its own video, its own window at (50, 40), then the backend.
  void StartHost() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    host = SDL_CreateWindow("host", 50, 40, 400, 300, SDL_WINDOW_SHOWN);
    ASSERT_NE(host, nullptr) << SDL_GetError();
    ASSERT_TRUE(Sdl::Start());
  }

  // A context menu opened as a host would from a press in its window at (x, y): the event goes
  // to the backend first, and the menu opens at its screen point.
  void OpenContextMenu(int x, int y, std::uint8_t button = SDL_BUTTON_RIGHT) {
    const SDL_Event press = Button(host, SDL_MOUSEBUTTONDOWN, button, x, y);
    ASSERT_FALSE(Sdl::ProcessEvent(press));
    ASSERT_EQ(Sdl::ScreenPoint(press), (Kelmo::Point{50 + x, 40 + y}));
    ASSERT_TRUE(menus().showMenu(*Sdl::ScreenPoint(press), "Context"));
    Sdl::Update();
    ASSERT_EQ(Shown("OrvoMenuForm").size(), 1u);
  }

  SDL_Window* Menu() { return Shown("OrvoMenuForm").at(0); }

  static Kelmo::OrvoMenuManager& menus() { return Kelmo::OrvoMenuManager::getInstance(); }

  bool Diagnosed(const std::string& fragment) const {
    for (const std::string& line : diagnostics)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  SDL_Window* host = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> diagnostics;
};

// ---------------------------------------------------------------------------------------------
// A context menu in a host's window

TEST_F(HostLoopTest, HostRightClickOpensAMenuAtThePointAndARowClickRunsItsCallback) {
  StartHost();
  OpenContextMenu(100, 80);

  // The menu's native window is where the toolkit placed the menu, at the host's click.
  SDL_Window* menu = Menu();
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(menu, &x, &y);
  const Kelmo::Form* form = Kelmo::Desktop::Current().VisibleWindows().at(0);
  EXPECT_EQ((Kelmo::Point{x, y}), form->Location());
  // Showing a pop-up leaves SDL's hints as the host had them.
  EXPECT_EQ(SDL_GetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN), nullptr);

  // A person moves onto Paste and clicks it: every event is Kelmo's.
  EXPECT_TRUE(Sdl::ProcessEvent(Motion(menu, ROW_X, RowY(1))));
  EXPECT_TRUE(
      Sdl::ProcessEvent(Button(menu, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, ROW_X, RowY(1))));
  EXPECT_TRUE(Sdl::ProcessEvent(Button(menu, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, ROW_X, RowY(1))));
  EXPECT_EQ(log, (std::vector<std::string>{"Context > Paste", "Context ItemClicked"}));
  Sdl::Update();
  EXPECT_TRUE(Shown("OrvoMenuForm").empty());
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(HostLoopTest, APressInTheHostWindowClosesMenusAndAMenuOpenedFromItStays) {
  StartHost();
  OpenContextMenu(100, 80);

  // A left press elsewhere in the host's window is the host's, and closes the menu at once.
  EXPECT_FALSE(Sdl::ProcessEvent(Button(host, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 250)));
  EXPECT_FALSE(Sdl::ProcessEvent(Button(host, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 250)));
  EXPECT_EQ(log, (std::vector<std::string>{"Context ClickedOutside"}));

  // A host that opens a menu from a left press (a button drawn on its canvas) keeps it through
  // the release.
  OpenContextMenu(20, 20, SDL_BUTTON_LEFT);
  EXPECT_FALSE(Sdl::ProcessEvent(Button(host, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20)));
  Sdl::Update();
  EXPECT_EQ(Shown("OrvoMenuForm").size(), 1u);

  // The pointer moving from a row into the host's window has left the menu's rows.
  EXPECT_TRUE(Sdl::ProcessEvent(Motion(Menu(), ROW_X, RowY(0))));
  ASSERT_NE(Kelmo::Desktop::Current().Hovered(), nullptr);
  EXPECT_FALSE(Sdl::ProcessEvent(Motion(host, 350, 250)));
  EXPECT_EQ(Kelmo::Desktop::Current().Hovered(), nullptr);
}

// Pop-ups do not take the keyboard focus, so keys typed in the host's window while a menu is open
// go to the menu first; those it leaves, and every key while no menu is open, are the host's.
TEST_F(HostLoopTest, KeysInTheHostWindowGoToAnOpenMenuFirst) {
  StartHost();
  struct Step {
    SDL_Event event;
    bool kelmos;
    const char* what;
  };
  const auto run = [](const std::vector<Step>& steps) {
    for (const Step& step : steps)
      EXPECT_EQ(Sdl::ProcessEvent(step.event), step.kelmos) << step.what;
  };

  run({{KeyDown(host, SDLK_DOWN), false, "Down, no menu open"},
       {KeyDown(host, SDLK_p), false, "p, no menu open"},
       {Text(host, "p"), false, "text p, no menu open"}});
  OpenContextMenu(100, 80);
  run({{KeyDown(host, SDLK_TAB), false, "Tab: not a menu key"},
       {KeyDown(host, SDLK_s, KMOD_LCTRL), false, "Ctrl+S: the host's shortcut"},
       {KeyDown(host, SDLK_p), true, "p: its text is the menu's"},
       {Text(host, "p"), true, "text p: type-ahead to Paste"},
       {KeyDown(host, SDLK_RETURN), true, "Enter: chooses Paste"}});
  EXPECT_EQ(log, (std::vector<std::string>{"Context > Paste", "Context ItemClicked"}));

  // Where the pop-up has the keyboard itself (an X server with no window manager gives it to
  // every window shown), the keys it leaves are the host's all the same.
  log.clear();
  OpenContextMenu(100, 80);
  run({{KeyDown(Menu(), SDLK_q, KMOD_LCTRL), false, "Ctrl+Q in the pop-up: the host's shortcut"},
       {KeyDown(Menu(), SDLK_DOWN), true, "Down in the pop-up: the first row"},
       {KeyDown(host, SDLK_DOWN), true, "Down: the second row"},
       {KeyDown(host, SDLK_ESCAPE), true, "Escape: closes the menu"},
       {KeyDown(host, SDLK_ESCAPE), false, "Escape, the menu closed"}});
  EXPECT_EQ(log, (std::vector<std::string>{"Context Escape"}));
}

TEST_F(HostLoopTest, EventsOfNoWindowAreTheHosts) {
  StartHost();
  OpenContextMenu(100, 80);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event own{};
  own.type = SDL_RegisterEvents(1);
  EXPECT_FALSE(Sdl::ProcessEvent(quit));
  EXPECT_FALSE(Sdl::ProcessEvent(own));
  Sdl::Update();
  EXPECT_EQ(Shown("OrvoMenuForm").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The turn of the loop, and the backend's life

TEST_F(HostLoopTest, UpdateRunsTimersOnTheRealClockAndMirrorsTheForms) {
  StartHost();
  Kelmo::Form window;
  window.SetName("tool window");
  window.SetBounds({500, 60, 200, 120});
  window.Show();
  int ticks = 0;
  Kelmo::Timer timer;
  timer.SetInterval(10);
  timer.Tick += [&](Kelmo::Timer*, const Kelmo::EventArgs&) { ++ticks; };
  timer.Start();

  SDL_Delay(30);
  Sdl::Update();
  EXPECT_GE(ticks, 1);
  ASSERT_EQ(Shown("tool window").size(), 1u);
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(Shown("tool window")[0], &x, &y);
  EXPECT_EQ((Kelmo::Point{x, y}), (Kelmo::Point{500, 60}));

  window.Hide();
  Sdl::Update();
  EXPECT_TRUE(Shown("tool window").empty());
  // A closed Kelmo window's events are Kelmo's: closing it hides the Form.
  window.Show();
  Sdl::Update();
  SDL_Event close{};
  close.window.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(Shown("tool window").at(0));
  EXPECT_TRUE(Sdl::ProcessEvent(close));
  EXPECT_FALSE(window.Visible());
}

TEST_F(HostLoopTest, AMenuTallerThanSdlTakesShowsItsTopWithOneDiagnostic) {
  StartHost();
  menus().newMenu("Long", nullptr);
  for (int row = 0; row < 1000; ++row)
    menus().addMenuItem("Long", -1, -1, "Item " + std::to_string(row), "",
                        [this](const std::string& menu, const std::string& item) {
                          log.push_back(menu + " > " + item);
                        });
  ASSERT_TRUE(menus().showMenu(Kelmo::Point{100, 10}, "Long"));
  for (int turn = 0; turn < 3; ++turn) Sdl::Update();

  // SDL refuses windows over 16384 pixels a side; the menu still shows, cut there, and says so
  // once however many turns pass.
  ASSERT_EQ(Shown("OrvoMenuForm").size(), 1u);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(Menu(), &width, &height);
  EXPECT_EQ(height, 16384);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_TRUE(Diagnosed("at most 16384")) << diagnostics.front();
  EXPECT_EQ(Kelmo::Desktop::Current().VisibleWindows().size(), 1u);

  // Its rows work as in any menu.
  EXPECT_TRUE(Sdl::ProcessEvent(Motion(Menu(), ROW_X, RowY(2))));
  EXPECT_TRUE(
      Sdl::ProcessEvent(Button(Menu(), SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, ROW_X, RowY(2))));
  EXPECT_TRUE(
      Sdl::ProcessEvent(Button(Menu(), SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, ROW_X, RowY(2))));
  EXPECT_EQ(log.front(), "Long > Item 2");
}

TEST_F(HostLoopTest, CallsOutOfTurnAreRefusedWithADiagnostic) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Sdl::ProcessEvent(quit));
  Sdl::Update();
  Sdl::Stop();
  EXPECT_EQ(diagnostics, (std::vector<std::string>{
                             "Sdl::ProcessEvent: the SDL backend is not running; call Sdl::Start "
                             "first",
                             "Sdl::Update: the SDL backend is not running; call Sdl::Start first",
                             "Sdl::Stop: the SDL backend is not running; call Sdl::Start first"}));
  diagnostics.clear();

  StartHost();
  EXPECT_FALSE(Sdl::Start());
  EXPECT_TRUE(Diagnosed("Sdl::Start: the SDL backend is already running"));
  Kelmo::Form window;
  EXPECT_EQ(Sdl::Run(window), 1);
  EXPECT_TRUE(Diagnosed("Sdl::Run: the SDL backend is already running"));
  EXPECT_FALSE(window.Visible());

  // A handler cannot stop the backend from under the call that runs it.
  Kelmo::Timer timer;
  timer.SetInterval(1);
  timer.Tick += [&](Kelmo::Timer*, const Kelmo::EventArgs&) {
    timer.Stop();
    Sdl::Stop();
  };
  timer.Start();
  SDL_Delay(5);
  diagnostics.clear();
  Sdl::Update();
  EXPECT_TRUE(Diagnosed("Sdl::Stop: called from a handler")) << diagnostics.size();
  diagnostics.clear();
  Sdl::Update();
  EXPECT_TRUE(diagnostics.empty()) << "the backend still runs";
}

TEST_F(HostLoopTest, StopGivesBackWhatStartTookAndStartShowsTheFormsAnew) {
  // A host that started SDL's video keeps it, and its window, after Stop.
  StartHost();
  OpenContextMenu(100, 80);
  Sdl::Stop();
  EXPECT_FALSE(Exists("OrvoMenuForm"));
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(SDL_GetWindowFromID(SDL_GetWindowID(host)), host);

  // Started again, the backend shows the Forms that are still visible.
  ASSERT_TRUE(Sdl::Start());
  Sdl::Update();
  EXPECT_EQ(Shown("OrvoMenuForm").size(), 1u);
  Sdl::Stop();
  SDL_DestroyWindow(host);
  host = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  // Without the host's video, Start brings it up and Stop shuts it down again.
  ASSERT_TRUE(Sdl::Start());
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  Sdl::Stop();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(HostLoopTest, AFormDestroyedWhileShownTakesItsNativeWindowAlong) {
  StartHost();
  auto window = std::make_unique<Kelmo::Form>();
  window->SetName("short-lived");
  window->Show();
  Sdl::Update();
  ASSERT_EQ(Shown("short-lived").size(), 1u);
  const std::uint32_t id = SDL_GetWindowID(Shown("short-lived")[0]);
  window.reset();
  EXPECT_FALSE(Exists("short-lived"));
  // An event of the window that is gone, still queued, is nobody's.
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  EXPECT_FALSE(Sdl::ProcessEvent(motion));
  Sdl::Update();
}

// A host's static Form is destroyed with the program's other static objects; when the host ended
// without Stop, that must not reach a backend that is already gone.
TEST_F(HostLoopTest, AStaticFormOfAHostThatNeverStopsEndsCleanly) {
  static Kelmo::Form window;
  window.SetName("static window");
  StartHost();
  window.Show();
  Sdl::Update();
  EXPECT_EQ(Shown("static window").size(), 1u);
}

// Run is the same loop over the same calls: it shows the window, runs timers and returns 0 once
// the window hides, leaving the backend stopped and SDL as it found it. The timer looks on each
// tick until the native window shows, and hides it then: however slow the start-up, it checks
// the window shown, not a guess at when it will be. Here the start-up takes longer than a tick
// (the window's activation is slow), so the first tick comes before the native window exists.
TEST_F(HostLoopTest, RunShowsTheWindowAndReturnsOnceItHides) {
  Kelmo::Form window;
  window.SetName("main window");
  window.Activated += [](Kelmo::Control*, const Kelmo::EventArgs&) { SDL_Delay(30); };
  int ticks = 0;
  bool shown_natively = false;
  Kelmo::Timer timer;
  timer.SetInterval(20);
  timer.Tick += [&](Kelmo::Timer*, const Kelmo::EventArgs&) {
    ++ticks;
    shown_natively = Shown("main window").size() == 1;
    if (shown_natively) window.Hide();
  };
  timer.Start();
  EXPECT_EQ(Sdl::Run(window), 0);
  EXPECT_TRUE(shown_natively);
  EXPECT_GE(ticks, 2) << "the first tick came before the native window, as on a slow start-up";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_TRUE(Sdl::Start()) << "Run left the backend running";
  Sdl::Stop();
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

// A program may push any event it likes; coordinates and wheel counts at the ends of their range
// reach the desktop saturated, never wrapped round (the sanitizers catch an overflow).
TEST_F(HostLoopTest, EventsWithCoordinatesAtTheEndsOfTheirRangeAreSaturated) {
  StartHost();
  const struct {
    Kelmo::Point host;  // where the host's window is
    int far;
    Kelmo::Point screen;
  } cases[] = {{{50, 40}, INT_MAX, {INT_MAX, INT_MAX}},
               {{50, 40}, INT_MIN, {INT_MIN + 50, INT_MIN + 40}},
               {{-50, -40}, INT_MIN, {INT_MIN, INT_MIN}},
               {{-50, -40}, INT_MAX, {INT_MAX - 50, INT_MAX - 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.far) + " in a window at " + std::to_string(c.host.X));
    SDL_SetWindowPosition(host, c.host.X, c.host.Y);
    EXPECT_EQ(Sdl::ScreenPoint(Motion(host, c.far, c.far)), c.screen);
    Sdl::ProcessEvent(Motion(host, c.far, c.far));
    Sdl::ProcessEvent(Button(host, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.far, c.far));
  }

  // The same in a menu's window, with the wheel turned as far as a count goes either way.
  SDL_SetWindowPosition(host, 50, 40);
  OpenContextMenu(100, 80);
  for (const int far : {INT_MAX, INT_MIN}) {
    Sdl::ProcessEvent(Motion(Menu(), far, far));
    Sdl::ProcessEvent(Button(Menu(), SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, far, far));
  }
  for (const Sint32 notches : {INT_MIN, INT_MAX}) {
    for (const Uint32 direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
      SDL_Event wheel{};
      wheel.wheel.type = SDL_MOUSEWHEEL;
      wheel.wheel.windowID = SDL_GetWindowID(Menu());
      wheel.wheel.y = notches;
      wheel.wheel.direction = direction;
      EXPECT_TRUE(Sdl::ProcessEvent(wheel));
    }
  }
  Sdl::Update();
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

// Which display Start takes from the environment when the host names no driver. SDL 2 cannot
// place pop-up windows on Wayland: with an X server beside it (DISPLAY) the backend asks SDL for
// x11 (here an X server that does not exist, so SDL's refusal names x11), and with Wayland alone
// it starts nothing and says why. A driver the host names stays the host's choice.
TEST_F(HostLoopTest, OnAWaylandDesktopTheBackendTakesItsXServer) {
  const struct {
    const char* driver;   // SDL_VIDEODRIVER, or nullptr for none
    const char* x11;      // DISPLAY
    const char* wayland;  // WAYLAND_DISPLAY
    const char* said;     // the diagnostic, or nullptr when Start succeeds
  } cases[] = {
      {nullptr, nullptr, nullptr, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {nullptr, nullptr, "wayland-kelmo", "SDL 2 cannot place pop-up windows on Wayland"},
      {nullptr, ":kelmo", "wayland-kelmo", "no display (x11 not available)"},
      {"offscreen", nullptr, "wayland-kelmo", nullptr},
      {"offscreen", ":kelmo", "wayland-kelmo", nullptr},
  };
  const auto set = [](const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + (c.driver ? c.driver : "") + " DISPLAY=" +
                 (c.x11 ? c.x11 : "") + " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : ""));
    set("SDL_VIDEODRIVER", c.driver);
    set("DISPLAY", c.x11);
    set("WAYLAND_DISPLAY", c.wayland);
    diagnostics.clear();
    if (c.said == nullptr) {
      ASSERT_TRUE(Sdl::Start());
      EXPECT_STREQ(SDL_GetCurrentVideoDriver(), c.driver);
      Sdl::Stop();
      EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
    } else {
      EXPECT_FALSE(Sdl::Start());
      ASSERT_EQ(diagnostics.size(), 1u);
      EXPECT_TRUE(Diagnosed("Sdl::Start: ")) << diagnostics.front();
      EXPECT_TRUE(Diagnosed(c.said)) << diagnostics.front();
    }
    // The backend's choice of x11 was for that start only.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr, c.driver == nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
}

// ---------------------------------------------------------------------------------------------
// At the display's scale

// At 200 % the native windows are twice the Forms' layout bounds, and the pointer's device
// pixels land on the layout pixels they show: a host's click becomes a menu at the point the
// person saw, and a click in the middle of a row chooses that row.
TEST_F(HostLoopTest, AtKelmoScaleTwoWindowsAndThePointerAreInDevicePixels) {
  setenv("KELMO_SCALE", "2", 1);
  EXPECT_EQ(Sdl::DisplayScale(), 2);
  StartHost();
  EXPECT_EQ(Kelmo::Desktop::Current().Scale(), 2);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  EXPECT_EQ(Kelmo::Desktop::Current().PrimaryScreenBounds(),
            (Kelmo::Rectangle{0, 0, display.w / 2, display.h / 2}));

  // The host's window is at (50, 40) in device pixels: its (100, 80) is the screen's (75, 60).
  const SDL_Event press = Button(host, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 80);
  ASSERT_EQ(Sdl::ScreenPoint(press), (Kelmo::Point{75, 60}));
  ASSERT_TRUE(menus().showMenu(*Sdl::ScreenPoint(press), "Context"));
  Sdl::Update();
  ASSERT_EQ(Shown("OrvoMenuForm").size(), 1u);
  SDL_Window* menu = Menu();
  const Kelmo::Form* form = Kelmo::Desktop::Current().VisibleWindows().at(0);
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(menu, &x, &y);
  SDL_GetWindowSize(menu, &width, &height);
  EXPECT_EQ(
      (Kelmo::Rectangle{x, y, width, height}),
      (Kelmo::Rectangle{2 * form->Left(), 2 * form->Top(), 2 * form->Width(), 2 * form->Height()}));
  SDL_Surface* surface = SDL_GetWindowSurface(menu);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, width);

  // The middle of Paste, in the menu window's device pixels.
  const int row_x = 2 * ROW_X;
  const int row_y = 2 * RowY(1);
  EXPECT_TRUE(Sdl::ProcessEvent(Motion(menu, row_x, row_y)));
  EXPECT_TRUE(Sdl::ProcessEvent(Button(menu, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, row_x, row_y)));
  EXPECT_TRUE(Sdl::ProcessEvent(Button(menu, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, row_x, row_y)));
  EXPECT_EQ(log, (std::vector<std::string>{"Context > Paste", "Context ItemClicked"}));
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

// A KELMO_SCALE that is no scale from 1 to 4 is reported once as Start's mistake, and the
// display's own scale is used; an empty one counts as not set.
TEST_F(HostLoopTest, AnUnusableKelmoScaleIsReportedAndTheDisplaysScaleUsed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const struct {
    const char* value;
    double scale;
    bool reported;
  } cases[] = {{"1.5", 1.5, false}, {"4", 4, false},  {"", 1, false},
               {"0.5", 1, true},    {"4.5", 1, true}, {"abc", 1, true},
               {"2x", 1, true},     {"nan", 1, true}, {"-2", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("KELMO_SCALE='") + c.value + "'");
    setenv("KELMO_SCALE", c.value, 1);
    EXPECT_EQ(Sdl::DisplayScale(), c.scale);
    EXPECT_TRUE(diagnostics.empty()) << "DisplayScale leaves the report to Start";
    ASSERT_TRUE(Sdl::Start());
    EXPECT_EQ(Kelmo::Desktop::Current().Scale(), c.scale);
    EXPECT_EQ(diagnostics.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_TRUE(Diagnosed("Sdl::Start: KELMO_SCALE")) << diagnostics.front();
    }
    Sdl::Stop();
    diagnostics.clear();
  }
}

}  // namespace

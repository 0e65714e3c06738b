// Shows every visible feature of Kelmo's picture menus in a small application window: a
// MenuBar (File, Edit, View, Help, with access keys) whose titles open menus under them and
// follow the pointer along the bar, with icons that change while the pointer is on a row,
// shortcuts, separators, a disabled item, an item in its own colour, a check row and a radio
// group (View > Status Bar, View > Zoom), custom column backgrounds (View), submenus three levels
// deep (File > Recent > Older), names in many scripts (Help > Language), a context menu at the
// pointer over the canvas, and the keyboard (F10, or Alt with a title's underlined letter, opens
// a menu with its first row highlighted; Left and Right walk along the bar). Each chosen item shows
// "menu > item" in the status line and prints the same on stdout.
//
// On a desktop (DISPLAY set and the SDL2 backend built) it opens real windows at the display's
// scale (KELMO_SCALE=2 for 200 %); right-click the canvas for the context menu. --at X,Y puts its
// window's corner there on the screen (layout pixels); --log-closing also prints each menu's
// closing and its reason ("File closed: Escape"). Without a display, or with --headless, it plays
// a scripted pointer tour on the headless desktop at --scale (1 by default) and writes a
// screenshot of each step:
//
//   kelmo_example_demo [--headless] [--scale S] [--out DIR] [--at X,Y] [--log-closing]
//                                                                 (default DIR: out/demo)
#include <kelmo/kelmo.hpp>

#ifdef KELMO_DEMO_WITH_SDL
#include <kelmo/sdl.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Kelmo::Color;
using Kelmo::Point;

// ---------------------------------------------------------------------------------------------
// Icons

// The PNGs drawn by make_icons, at 16 x 16 and, in the subfolder 32/, at 32 x 32; each icon has a
// plain and a highlighted ("_hot") picture.
constexpr const char* ICON_NAMES[] = {"new",    "open",   "save",       "exit",     "document",
                                      "folder", "undo",   "redo",       "cut",      "copy",
                                      "paste",  "delete", "zoom_in",    "zoom_out", "fullscreen",
                                      "help",   "about",  "properties", "submenu"};

// One image list shared by every menu: icon k at index 2k, its highlighted picture at 2k + 1.
struct Icons {
  std::shared_ptr<Kelmo::ImageList> list = std::make_shared<Kelmo::ImageList>();
  std::map<std::string, int> index;

  int Plain(const std::string& name) const { return index.at(name); }
  int Hot(const std::string& name) const { return index.at(name) + 1; }
};

// The icons for a display at `scale`: the menus draw them 16 x 16 layout pixels large, from the
// 32 x 32 pictures when the display has more than 16 pixels for them, so they stay crisp.
Icons LoadIcons(std::filesystem::path folder, double scale) {
  if (scale > 1) folder /= "32";
  Icons icons;
  // The folder is compiled in; a moved source tree still gets a working demo, in plain squares.
  const bool have_files = std::filesystem::is_directory(folder);
  if (!have_files) {
    std::fprintf(stderr, "demo: no icons in %s; the menus show plain squares\n",
                 folder.string().c_str());
  }
  for (const char* name : ICON_NAMES) {
    icons.index[name] = icons.list->Count();
    for (const char* suffix : {".png", "_hot.png"}) {
      std::shared_ptr<Kelmo::Image> image;
      if (have_files)
        image = Kelmo::Image::FromPng((folder / (name + std::string(suffix))).string());
      if (!image) image = Kelmo::Image::Create(16, 16, Color::FromRgb(0x80, 0x80, 0x90));
      // The list keeps its 16 x 16 ImageSize; larger pictures are drawn at that size.
      icons.list->Add(image);
    }
  }
  return icons;
}

// ---------------------------------------------------------------------------------------------
// Pictures drawn at start-up

// A smooth blend between two colours, vertical or horizontal, for backgrounds to stretch.
std::shared_ptr<Kelmo::Image> Gradient(int width, int height, Color from, Color to, bool vertical) {
  auto image = Kelmo::Image::Create(width, height);
  const int steps = (vertical ? height : width) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int t = vertical ? y : x;
      auto mix = [&](int a, int b) { return a + (b - a) * t / (steps > 0 ? steps : 1); };
      image->SetPixel(x, y,
                      Color::FromRgb(mix(from.R, to.R), mix(from.G, to.G), mix(from.B, to.B)));
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// The application window

constexpr int WINDOW_WIDTH = 560;
constexpr int WINDOW_HEIGHT = 360;
constexpr int BAR_HEIGHT = 24;  // a MenuBar's height
constexpr int STATUS_HEIGHT = 24;

class DemoWindow {
 public:
  DemoWindow(const Icons& icons, Point corner) {
    window.SetName("Kelmo demo");
    window.SetBounds({corner.X, corner.Y, WINDOW_WIDTH, WINDOW_HEIGHT});

    // The bar docks itself across the window's top; '&' marks each title's access key, so
    // Alt+F, Alt+E, Alt+V and Alt+H open the menus.
    menu_bar.SetBackColor(Color::FromRgb(0xE4, 0xE8, 0xF0));
    window.Controls().Add(&menu_bar);
    for (const char* menu : {"File", "Edit", "View", "Help"})
      (void)menu_bar.AddMenu("&" + std::string(menu), menu);

    canvas.SetBounds({0, BAR_HEIGHT, WINDOW_WIDTH, WINDOW_HEIGHT - BAR_HEIGHT - STATUS_HEIGHT});
    canvas.SetBackgroundImage(
        Gradient(4, 64, Color::FromRgb(0xFB, 0xFC, 0xFF), Color::FromRgb(0xD8, 0xE2, 0xF2), true));
    canvas.SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);
    window.Controls().Add(&canvas);
    hint.SetText("Right-click here for the context menu");
    hint.SetAutoSize(true);
    hint.SetBackColor(Color::Transparent());
    hint.SetForeColor(Color::FromRgb(0x70, 0x78, 0x88));
    hint.SetLocation({16, 14});
    canvas.Controls().Add(&hint);

    status.SetBounds({0, WINDOW_HEIGHT - STATUS_HEIGHT, WINDOW_WIDTH, STATUS_HEIGHT});
    status.SetBorderStyle(Kelmo::BorderStyle::Fixed3D);
    status.SetTextAlign(Kelmo::ContentAlignment::MiddleLeft);
    status.SetText(" Click File, Edit, View or Help");
    window.Controls().Add(&status);

    DefineMenus(icons);

    // F10 opens the first menu with its first row highlighted, as on most desktops.
    window.KeyDown += [this](Kelmo::Control*, const Kelmo::KeyEventArgs& key) {
      if (key.KeyCode == Kelmo::Key::F10 && !key.Alt && !key.Ctrl && !key.Shift && menu_bar.Open(0))
        key.Handled = true;
    };
  }

  // Opens the context menu with its corner at a screen point over the canvas.
  void ContextMenuAt(Point screen) {
    const Point corner = canvas.PointToScreen({0, 0});
    const Kelmo::Rectangle area{corner.X, corner.Y, canvas.Width(), canvas.Height()};
    if (area.Contains(screen))
      (void)Kelmo::OrvoMenuManager::getInstance().showMenu(screen, "Context");
  }

  // The bar's title of a menu.
  Kelmo::Label* BarLabel(std::string_view menu) {
    for (int i = 0; i < menu_bar.Count(); ++i)
      if (menu_bar.TitleAt(i)->Text() == "&" + std::string(menu)) return menu_bar.TitleAt(i);
    return nullptr;
  }

  Kelmo::Form window;
  Kelmo::MenuBar menu_bar;
  Kelmo::Panel canvas;
  Kelmo::Label hint;
  Kelmo::Label status;

 private:
  void OnItem(const std::string& menu, const std::string& item) {
    const std::string line = menu + " > " + item;
    status.SetText(" " + line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (menu == "File" && item == "Exit") window.Hide();
    // The row has already toggled: its state is the status line's.
    if (menu == "View" && item == "Status Bar")
      ShowStatusLine(
          Kelmo::OrvoMenuManager::getInstance().isMenuItemChecked(menu, item).value_or(true));
  }

  // The canvas takes the status line's room while it is hidden.
  void ShowStatusLine(bool shown) {
    status.SetVisible(shown);
    canvas.SetHeight(WINDOW_HEIGHT - BAR_HEIGHT - (shown ? STATUS_HEIGHT : 0));
  }

  void DefineMenus(const Icons& icons) {
    Kelmo::OrvoMenuManager& manager = Kelmo::OrvoMenuManager::getInstance();
    // Every menu stays on the screen: submenus flip left at its right edge, and Zoom level,
    // taller than most screens, scrolls (wheel, arrow keys, or resting on its strips).
    manager.setFitToScreen(true);
    const Kelmo::MyDelegateFunction on_item =
        [this](const std::string& menu, const std::string& item) { OnItem(menu, item); };
    auto command = [&](const char* menu, const char* icon, const char* name, const char* keys) {
      (void)manager.addMenuItem(menu, icons.Plain(icon), icons.Hot(icon), name, keys, on_item);
    };
    auto submenu = [&](const char* menu, const char* icon, const char* name) {
      (void)manager.addParentMenuItem(menu, icons.Plain(icon), icons.Hot(icon), name);
    };
    auto separator = [&](const char* menu) { (void)manager.addMenuItemsSeparator(menu); };

    // Names may mark access keys with '&' (the bar's titles do).
    manager.setAccessKeys(true);
    for (const char* menu :
         {"File", "Recent", "Older", "Edit", "View", "Zoom level", "Help", "Language", "Context"}) {
      (void)manager.newMenu(menu, icons.list);
    }

    command("File", "new", "New", "Ctrl+N");
    command("File", "open", "Open...", "Ctrl+O");
    command("File", "save", "Save", "Ctrl+S");
    separator("File");
    submenu("File", "submenu", "Recent");
    separator("File");
    command("File", "exit", "Exit", "Alt+F4");

    command("Recent", "document", "report.txt", "");
    command("Recent", "document", "notes.md", "");
    separator("Recent");
    submenu("Recent", "submenu", "Older");

    command("Older", "document", "budget 2023.ods", "");
    command("Older", "document", "draft.odt", "");

    command("Edit", "undo", "Undo", "Ctrl+Z");
    command("Edit", "redo", "Redo", "Ctrl+Y");
    separator("Edit");
    command("Edit", "cut", "Cut", "Ctrl+X");
    command("Edit", "copy", "Copy", "Ctrl+C");
    command("Edit", "paste", "Paste", "Ctrl+V");
    separator("Edit");
    command("Edit", "delete", "Delete", "Del");
    // Nothing to redo yet, and deleting deserves a warning colour.
    (void)manager.enableMenuItem("Edit", "Redo", false);
    (void)manager.setMenuItemTextColour("Edit", "Delete", Color::FromRgb(0xC0, 0x20, 0x20));

    command("View", "zoom_in", "Zoom In", "Ctrl++");
    command("View", "zoom_out", "Zoom Out", "Ctrl+-");
    submenu("View", "submenu", "Zoom level");
    separator("View");
    command("View", "fullscreen", "Full Screen", "F11");
    separator("View");
    (void)manager.addCheckMenuItem("View", "Status Bar", "", true, on_item);
    separator("View");
    for (const char* zoom : {"Zoom 50 %", "Zoom 100 %", "Zoom 200 %"})
      (void)manager.addRadioMenuItem("View", "zoom", zoom, "", zoom == std::string("Zoom 100 %"),
                                     on_item);
    (void)manager.setMenuBackground(
        "View",
        Gradient(8, 64, Color::FromRgb(0x3C, 0x8C, 0x9C), Color::FromRgb(0xB8, 0xE4, 0xEA), true),
        Kelmo::ImageLayout::Stretch,
        Gradient(64, 8, Color::FromRgb(0xE6, 0xF6, 0xF8), Color::FromRgb(0xFF, 0xFF, 0xFF), false),
        Kelmo::ImageLayout::Stretch);

    for (int percent = 25; percent <= 320; percent += 5) {
      const std::string level = std::to_string(percent) + " %";
      (void)manager.addMenuItem("Zoom level", -1, -1, level, "", on_item);
    }

    command("Help", "help", "Contents", "F1");
    command("Help", "about", "About Kelmo", "");
    separator("Help");
    submenu("Help", "submenu", "Language");

    // Each language under its own name: Latin, Greek, Cyrillic, Arabic and Hebrew (right to
    // left), Chinese, Japanese and Korean.
    for (const char* language : {"English", "Deutsch", "Ελληνικά", "Русский", "العربية", "עברית",
                                 "中文", "日本語", "한국어"}) {
      (void)manager.addMenuItem("Language", -1, -1, language, "", on_item);
    }

    command("Context", "cut", "Cut", "Ctrl+X");
    command("Context", "copy", "Copy", "Ctrl+C");
    command("Context", "paste", "Paste", "Ctrl+V");
    separator("Context");
    command("Context", "properties", "Properties", "Alt+Enter");
  }
};

// What a person (or a test watching the demo) reads in a menu's closing.
const char* ReasonName(Kelmo::CloseReason reason) {
  switch (reason) {
    case Kelmo::CloseReason::ItemClicked:
      return "ItemClicked";
    case Kelmo::CloseReason::PointerLeft:
      return "PointerLeft";
    case Kelmo::CloseReason::TimedOut:
      return "TimedOut";
    case Kelmo::CloseReason::Escape:
      return "Escape";
    case Kelmo::CloseReason::ClickedOutside:
      return "ClickedOutside";
    case Kelmo::CloseReason::ApplicationDeactivated:
      return "ApplicationDeactivated";
    case Kelmo::CloseReason::Replaced:
      return "Replaced";
  }
  return "?";
}

// Prints "File closed: Escape" for every top-level menu that closes.
void LogClosing() {
  Kelmo::OrvoMenuManager::getInstance().setMenuClosedHandler(
      [](const std::string& menu, Kelmo::CloseReason reason) {
        std::printf("%s closed: %s\n", menu.c_str(), ReasonName(reason));
        std::fflush(stdout);
      });
}

// ---------------------------------------------------------------------------------------------
// The headless tour

// Moves the pointer the way a hand would, in small steps with time passing, and saves numbered
// screenshots. A row it cannot find means a menu did not open as it should: the tour stops.
class Tour {
 public:
  Tour(DemoWindow& demo, std::filesystem::path out) : m_demo(demo), m_out(std::move(out)) {}

  bool Run() {
    Shot("window");

    ClickBar("File");
    Shot("file-menu");
    if (!HoverRow("Open...")) return false;
    Shot("file-menu-hover");
    MenuShot("file-menu");
    if (!HoverRow("Recent")) return false;
    Shot("recent-submenu");
    if (!HoverRow("Older")) return false;
    if (!HoverRow("draft.odt")) return false;
    Shot("three-levels");
    ClickHere();
    Shot("after-click");

    ClickBar("Edit");
    if (!HoverRow("Delete")) return false;
    Shot("edit-menu");

    // View's check row and radio group: Status Bar hides the status line when it is unchecked.
    ClickBar("View");
    if (!HoverRow("Zoom In")) return false;
    Shot("view-menu");
    if (!HoverRow("Status Bar")) return false;
    ClickHere();
    Shot("status-bar-hidden");
    ClickBar("View");
    if (!HoverRow("Status Bar")) return false;
    ClickHere();

    ClickBar("Help");
    Shot("help-menu");
    // Never entered, the menu hides itself after its two seconds.
    m_desktop.AdvanceTime(2100);
    Shot("help-menu-timed-out");

    const Point spot = m_demo.canvas.PointToScreen({240, 150});
    MoveTo(spot);
    m_demo.ContextMenuAt(spot);
    if (!HoverRow("Copy")) return false;
    Shot("context-menu");
    ClickHere();
    Shot("after-context-click");

    ClickBar("Help");
    if (!HoverRow("Language")) return false;
    if (!HoverRow("日本語")) return false;
    Shot("language-submenu");

    // From the keyboard: Alt+E opens Edit with its first row highlighted, Right moves along the
    // bar to View, Escape closes it; F10 opens File, Down moves on to Open..., Enter chooses it.
    Kelmo::KeyEventArgs alt_e;
    alt_e.KeyCode = Kelmo::Key::Character;
    alt_e.Character = U'e';
    alt_e.Alt = true;
    m_desktop.PressKey(alt_e);
    m_desktop.PressKey(Kelmo::Key::Right);
    Shot("keyboard-bar");
    m_desktop.PressKey(Kelmo::Key::Escape);
    m_desktop.PressKey(Kelmo::Key::F10);
    m_desktop.PressKey(Kelmo::Key::Down);
    Shot("keyboard");
    m_desktop.PressKey(Kelmo::Key::Enter);
    return true;
  }

 private:
  static constexpr int STEP_PX = 4;
  static constexpr int STEP_MS = 8;

  static Point Center(const Kelmo::Control& control) {
    const Kelmo::Rectangle client = control.ClientRectangle();
    const Point corner = control.PointToScreen({0, 0});
    return {corner.X + client.Width / 2, corner.Y + client.Height / 2};
  }

  static std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }

  static Kelmo::Label* FindLabel(Kelmo::Control& parent, const std::string& name) {
    for (Kelmo::Control* child : parent.Controls()) {
      if (!child->Visible()) continue;
      if (auto* label = dynamic_cast<Kelmo::Label*>(child); label && Trimmed(label->Text()) == name)
        return label;
      if (Kelmo::Label* found = FindLabel(*child, name)) return found;
    }
    return nullptr;
  }

  // The row label with this name in an open menu, front-most menu first.
  Kelmo::Label* FindRow(const std::string& name) {
    for (Kelmo::Form* form : m_desktop.VisibleWindows()) {
      if (form == &m_demo.window) continue;
      if (Kelmo::Label* label = FindLabel(*form, name)) return label;
    }
    return nullptr;
  }

  // Along the x axis first, then the y axis: the way into a submenu without brushing the rows
  // between.
  void MoveTo(Point target) {
    Point at = m_desktop.PointerPosition();
    auto walk = [&](int& coordinate, int goal) {
      while (coordinate != goal) {
        const int step = std::min(STEP_PX, std::abs(goal - coordinate));
        coordinate += goal > coordinate ? step : -step;
        m_desktop.MovePointer(at);
        m_desktop.AdvanceTime(STEP_MS);
      }
    };
    // From the menu bar the hand goes down into the menu first: sliding along the bar would
    // open the other titles' menus.
    const Kelmo::Control* under = m_desktop.ControlAt(at);
    if (under != nullptr && (under == &m_demo.menu_bar || under->Parent() == &m_demo.menu_bar)) {
      walk(at.Y, target.Y);
      walk(at.X, target.X);
    } else {
      walk(at.X, target.X);
      walk(at.Y, target.Y);
    }
    m_desktop.MovePointer(at);
  }

  // While a menu of the bar is open the bar follows the pointer: arriving on a title may have
  // opened its menu (the title is sunken), and a click would close it again.
  void ClickBar(const char* name) {
    Kelmo::Label* label = m_demo.BarLabel(name);
    MoveTo(Center(*label));
    if (label->BorderStyle() != Kelmo::BorderStyle::Fixed3D) ClickHere();
  }

  bool HoverRow(const std::string& name) {
    Kelmo::Label* row = FindRow(name);
    if (row == nullptr) {
      std::fprintf(stderr, "demo: the tour found no open menu row '%s'\n", name.c_str());
      return false;
    }
    MoveTo(Center(*row));
    return true;
  }

  void ClickHere() { m_desktop.Click(m_desktop.PointerPosition()); }

  void Save(const std::shared_ptr<Kelmo::Image>& image, const std::filesystem::path& path) {
    if (image && image->SavePng(path.string()))
      std::printf("screenshot %s\n", path.string().c_str());
  }

  // The front-most menu alone, in its device pixels at the desktop's scale (named after the
  // scale: file-menu-200.png at 2), for comparing one density with another.
  void MenuShot(const char* name) {
    const std::vector<Kelmo::Form*> windows = m_desktop.VisibleWindows();
    if (windows.empty() || windows.front() == &m_demo.window) return;
    const long percent = std::lround(m_desktop.Scale() * 100);
    Save(m_desktop.Grab(*windows.front()),
         m_out / (std::string(name) + "-" + std::to_string(percent) + ".png"));
  }

  void Shot(const char* name) {
    char file[64];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++m_shots, name);
    Save(m_desktop.GrabScreen(), m_out / file);
  }

  DemoWindow& m_demo;
  std::filesystem::path m_out;
  Kelmo::Desktop& m_desktop = Kelmo::Desktop::Current();
  int m_shots = 0;
};

int RunHeadless(DemoWindow& demo, const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  demo.window.Show();
  if (!Tour(demo, out).Run()) return 1;
  std::printf("tour finished; screenshots in %s\n", out.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  double scale = 1;
  std::filesystem::path out = "out/demo";
  Point corner{20, 20};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    int x = 0;
    int y = 0;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--log-closing") {
      LogClosing();
    } else if (arg == "--at" && i + 1 < argc && std::sscanf(argv[i + 1], "%d,%d", &x, &y) == 2) {
      corner = {x, y};
      ++i;
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--scale" && i + 1 < argc) {
      Kelmo::Desktop::Current().SetScale(std::atof(argv[++i]));
      scale = Kelmo::Desktop::Current().Scale();
    } else {
      std::fprintf(stderr,
                   "usage: %s [--headless] [--scale S] [--out DIR] [--at X,Y] [--log-closing]\n",
                   argv[0]);
      return 2;
    }
  }

#ifdef KELMO_DEMO_WITH_SDL
  if (!headless) {
    if (std::getenv("DISPLAY") == nullptr) {
      std::fprintf(stderr, "demo: no display (DISPLAY is not set); playing the headless tour\n");
    } else if (!Kelmo::Sdl::Available()) {
      std::fprintf(stderr, "demo: SDL cannot open the display %s; playing the headless tour\n",
                   std::getenv("DISPLAY"));
    } else {
      DemoWindow demo(LoadIcons(KELMO_DEMO_ICON_DIR, Kelmo::Sdl::DisplayScale()), corner);
      Kelmo::Sdl::SetRightClickHandler([&demo](Point screen) { demo.ContextMenuAt(screen); });
      const int result = Kelmo::Sdl::Run(demo.window);
      Kelmo::Sdl::SetRightClickHandler(nullptr);
      return result;
    }
  }
#else
  if (!headless) {
    std::fprintf(stderr, "demo: built without the SDL2 backend; playing the headless tour\n");
  }
#endif
  // The tour's screenshots show a small screen around the window rather than a large empty one.
  Kelmo::Desktop::Current().SetPrimaryScreenBounds({0, 0, 720, 440});
  DemoWindow demo(LoadIcons(KELMO_DEMO_ICON_DIR, scale), corner);
  return RunHeadless(demo, out);
}

// A tiny host of the installed package: one menu with one item, opened from a label of its
// window on the headless desktop and clicked through the pointer. Exits 0 only if the item's
// callback ran.
#include <cstdio>
#include <kelmo/kelmo.hpp>
#include <memory>
#include <string>

#ifdef KELMO_PACKAGE_WITH_SDL
#include <kelmo/sdl.hpp>
#endif

namespace {

// The label showing `text` somewhere under `parent`. Rows indent their names, so leading spaces
// do not count.
Kelmo::Control* FindLabel(Kelmo::Control& parent, const std::string& text) {
  for (Kelmo::Control* child : parent.Controls()) {
    if (const auto* label = dynamic_cast<const Kelmo::Label*>(child); label != nullptr) {
      const std::string& shown = label->Text();
      const auto start = shown.find_first_not_of(' ');
      if (start != std::string::npos && shown.substr(start) == text) return child;
    }
    if (Kelmo::Control* found = FindLabel(*child, text); found != nullptr) return found;
  }
  return nullptr;
}

Kelmo::Point Middle(const Kelmo::Control& control) {
  return control.PointToScreen({control.Width() / 2, control.Height() / 2});
}

}  // namespace

int main() {
#ifdef KELMO_PACKAGE_WITH_SDL
  // Any call into the backend pulls its SDL-using code into the program, which then links only
  // when the package brings SDL2 along for kelmo::sdl. This one changes nothing.
  Kelmo::Sdl::SetRightClickHandler(nullptr);
#endif

  auto& menus = Kelmo::OrvoMenuManager::getInstance();
  std::string clicked;
  if (!menus.newMenu("File", std::make_shared<Kelmo::ImageList>()) ||
      !menus.addMenuItem("File", -1, -1, "Open", "Ctrl+O",
                         [&clicked](const std::string& menu, const std::string& item) {
                           clicked = menu + " > " + item;
                         })) {
    return 1;
  }

  Kelmo::Form window;
  window.SetBounds({100, 100, 400, 300});
  Kelmo::Label file;
  file.SetText("File");
  file.SetBounds({4, 2, 48, 22});
  window.Controls().Add(&file);
  file.Click +=
      [&menus, &file](Kelmo::Control*, const Kelmo::EventArgs&) { menus.showMenu(&file, "File"); };
  window.Show();

  Kelmo::Desktop& desktop = Kelmo::Desktop::Current();
  desktop.Click(Middle(file));
  const auto windows = desktop.VisibleWindows();
  Kelmo::Control* open =
      windows.empty() || windows.front() == &window ? nullptr : FindLabel(*windows.front(), "Open");
  if (open == nullptr) {
    std::fprintf(stderr, "the File menu did not open with its row Open\n");
    return 1;
  }
  desktop.Click(Middle(*open));
  if (clicked.empty()) {
    std::fprintf(stderr, "clicking Open did not call the host back\n");
    return 1;
  }
  std::printf("%s\n", clicked.c_str());
  return 0;
}

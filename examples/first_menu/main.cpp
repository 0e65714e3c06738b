// The README's first example, built so that it stays right: one File menu opened from a label of
// the application's window, on a real screen through the SDL2 backend. Without a display it
// returns 1 at once with one diagnostic.
#include <kelmo/kelmo.hpp>
#include <kelmo/sdl.hpp>

#include <cstdio>
#include <memory>
#include <string>

int main() {
  auto& menus = Kelmo::OrvoMenuManager::getInstance();

  // Each item names two images of the menu's image list: its icon, and the icon shown while the
  // pointer is on its row (-1 for none).
  auto icons = std::make_shared<Kelmo::ImageList>();
  icons->Add(Kelmo::Image::FromPng("open.png"));      // 0
  icons->Add(Kelmo::Image::FromPng("open_hot.png"));  // 1

  auto on_click = [](const std::string& menu, const std::string& item) {
    std::printf("%s > %s\n", menu.c_str(), item.c_str());
  };
  menus.newMenu("File", icons);
  menus.addMenuItem("File", 0, 1, "Open...", "Ctrl+O", on_click);
  menus.addMenuItemsSeparator("File");
  menus.addMenuItem("File", -1, -1, "Exit", "Alt+F4", on_click);

  // The application's own window and a label whose text names the menu it opens.
  Kelmo::Form window;
  window.SetBounds({100, 100, 400, 300});
  Kelmo::Label file;
  file.SetText("File");
  file.SetBounds({4, 2, 48, 22});
  window.Controls().Add(&file);
  file.Click += [&](Kelmo::Control*, const Kelmo::EventArgs&) { menus.showMenu(&file, "File"); };

  return Kelmo::Sdl::Run(window);  // returns when the window is closed
}

// The README's first program: a window whose File label opens a menu, a context menu on a
// right-click anywhere, and an Exit item that ends the program. Needs the SDL2 backend and a
// display; without one, Sdl::Run reports it and returns 1.
#include <kelmo/kelmo.hpp>
#include <kelmo/sdl.hpp>

#include <cstdio>
#include <memory>
#include <string>

int main() {
  auto& menus = Kelmo::OrvoMenuManager::getInstance();

  // Each item names two images of the menu's image list: its icon, and the icon shown while the
  // pointer is on its row (-1 for none). Plain squares here; Image::FromPng("open.png") loads a
  // real icon (the demo's are under assets/icons/).
  auto icons = std::make_shared<Kelmo::ImageList>();
  icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0x3C, 0x78, 0xC8)));  // 0
  icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(0xF0, 0xA0, 0x30)));  // 1

  // The application's own window, and a label whose text names the menu it opens.
  Kelmo::Form window;
  window.SetBounds({100, 100, 400, 300});
  Kelmo::Label file;
  file.SetText("File");
  file.SetBounds({4, 2, 48, 22});
  window.Controls().Add(&file);

  auto print = [](const std::string& menu, const std::string& item) {
    std::printf("%s > %s\n", menu.c_str(), item.c_str());
  };
  menus.newMenu("File", icons);
  menus.addMenuItem("File", 0, 1, "Open...", "Ctrl+O", print);
  menus.addMenuItemsSeparator("File");
  // Hiding the main window ends Sdl::Run.
  menus.addMenuItem("File", -1, -1, "Exit", "Alt+F4",
                    [&window](const std::string&, const std::string&) { window.Hide(); });
  menus.newMenu("Context", icons);
  menus.addMenuItem("Context", 0, 1, "Copy", "Ctrl+C", print);
  menus.addMenuItem("Context", 0, 1, "Paste", "Ctrl+V", print);

  file.Click += [&](Kelmo::Control*, const Kelmo::EventArgs&) { menus.showMenu(&file, "File"); };
  // The toolkit's pointer has one button; the backend hands right-clicks over by screen point.
  Kelmo::Sdl::SetRightClickHandler([&](Kelmo::Point at) { menus.showMenu(at, "Context"); });

  return Kelmo::Sdl::Run(window);  // returns when the window is closed or hidden
}

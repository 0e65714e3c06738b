// Menus driven the way a person uses them: a host window with labels, menus shown from them, and
// a path helper ("File/More/Alpha") that enters each row in turn through the desktop.
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/trim.hpp"
#include "support/kelmo_test.hpp"

namespace KelmoTest {

// The three cells of a row as they sit in a shown window.
struct Row {
  Kelmo::OrvoMenuForm* window = nullptr;
  Kelmo::Label* image = nullptr;
  Kelmo::Label* name = nullptr;
  Kelmo::Label* shortcut = nullptr;
};

class MenuScript : public KelmoTest {
 protected:
  // No window is ever shown here, so moving the pointer there leaves every menu.
  static constexpr Kelmo::Point OUTSIDE{900, 700};

  static Kelmo::OrvoMenuManager& mgr() { return Kelmo::OrvoMenuManager::getInstance(); }

  // Four 16 x 16 icons: 0 red and 1 green for command rows (normal, under the pointer), 2 blue
  // and 3 yellow for submenu marks.
  static Kelmo::Color IconColour(int i) {
    static const Kelmo::Color colours[] = {
        Kelmo::Color::FromRgb(0xE0, 0x20, 0x20), Kelmo::Color::FromRgb(0x20, 0xC0, 0x20),
        Kelmo::Color::FromRgb(0x20, 0x20, 0xE0), Kelmo::Color::FromRgb(0xE0, 0xE0, 0x20)};
    return colours[i];
  }
  static std::shared_ptr<Kelmo::ImageList> Icons() {
    auto icons = std::make_shared<Kelmo::ImageList>();
    for (int i = 0; i < 4; ++i) icons->Add(Kelmo::Image::Create(16, 16, IconColour(i)));
    return icons;
  }

  // File: Open, Save, More >, Recent >, Quit. More: Deeper >, Alpha, Beta. Recent: a.txt,
  // b.txt. Deeper: x.txt. Edit: Undo, Redo. Every command records its click.
  void RegisterMenus() {
    const auto icons = Icons();
    for (const char* menu : {"File", "More", "Recent", "Deeper", "Edit"})
      ASSERT_TRUE(mgr().newMenu(menu, icons));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Save", "Ctrl+S", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("File", 2, 3, "More"));
    ASSERT_TRUE(mgr().addParentMenuItem("File", 2, 3, "Recent"));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Quit", "Alt+F4", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("More", 2, 3, "Deeper"));
    ASSERT_TRUE(mgr().addMenuItem("More", 0, 1, "Alpha", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("More", 0, 1, "Beta", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "a.txt", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "b.txt", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Deeper", 0, 1, "x.txt", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Undo", "Ctrl+Z", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Redo", "Ctrl+Y", Recorder()));
  }

  // The host's label for `text` (made once), in a row along the top of the host window.
  Kelmo::Label* HostLabel(const std::string& text) {
    for (const auto& label : m_labels)
      if (label->Text() == text) return label.get();
    auto label = std::make_unique<Kelmo::Label>();
    label->SetText(text);
    label->SetBounds({10 + 70 * static_cast<int>(m_labels.size()), 5, 60, 20});
    m_host.Controls().Add(label.get());
    m_labels.push_back(std::move(label));
    return m_labels.back().get();
  }

  // Shows `menu` from its host label, as a host's click handler would.
  void Show(const std::string& menu) { ASSERT_TRUE(mgr().showMenu(HostLabel(menu), menu)); }

  // The row whose displayed name, trimmed, is `item` in a menu window.
  static Row RowIn(Kelmo::OrvoMenuForm& window, const std::string& item) {
    Row row{&window};
    for (Kelmo::Control* c : window.GetTextPanel()->Controls()) {
      auto* lbl = dynamic_cast<Kelmo::Label*>(c);
      if (lbl && lbl->Left() == 0 && Kelmo::detail::TrimWhiteSpace(lbl->Text()) == item) {
        row.name = lbl;
        break;
      }
    }
    if (!row.name) return {};
    for (Kelmo::Control* c : window.GetTextPanel()->Controls())
      if (c->Top() == row.name->Top() && c->Left() == row.name->Width())
        row.shortcut = dynamic_cast<Kelmo::Label*>(c);
    for (Kelmo::Control* c : window.GetImagesPanel()->Controls())
      if (c->Top() == row.name->Top()) row.image = dynamic_cast<Kelmo::Label*>(c);
    return row;
  }

  // The row named `item` in the front-most visible menu window that has one.
  Row FindRow(const std::string& item) {
    for (Kelmo::Form* window : desktop().VisibleWindows()) {
      auto* menu = dynamic_cast<Kelmo::OrvoMenuForm*>(window);
      if (!menu) continue;
      const Row row = RowIn(*menu, item);
      if (row.name) return row;
    }
    throw std::runtime_error("no visible menu window has a row '" + item + "'");
  }

  // Shows the first menu of `path` and moves the pointer onto the name cell of each later row
  // in turn (which opens the submenus on the way); returns the rows entered.
  std::vector<Row> Walk(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    for (std::string part; std::getline(stream, part, '/');) parts.push_back(part);
    Show(parts.front());
    std::vector<Row> rows;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      rows.push_back(FindRow(parts[i]));
      desktop().MovePointer(Centre(*rows.back().name));
    }
    return rows;
  }
  Row Hover(const std::string& path) { return Walk(path).back(); }
  void ClickPath(const std::string& path) { desktop().Click(Centre(*Hover(path).name)); }

  static Kelmo::Point Centre(const Kelmo::Control& c) {
    return c.PointToScreen({c.Width() / 2, c.Height() / 2});
  }
  void MoveTo(const Kelmo::Control& c, Kelmo::Point p) {
    desktop().MovePointer(c.PointToScreen(p));
  }

  // A click callback that records "menu/item".
  Kelmo::MyDelegateFunction Recorder() {
    return [this](const std::string& menu, const std::string& item) {
      m_clicks.push_back(menu + "/" + item);
    };
  }
  const std::vector<std::string>& clicks() const { return m_clicks; }

  static bool Highlighted(const Row& row) {
    const Kelmo::Color on = Kelmo::SystemColors::ControlLightLight();
    return row.image->BackColor() == on && row.name->BackColor() == on &&
           row.shortcut->BackColor() == on;
  }
  static bool Plain(const Row& row) {
    const Kelmo::Color off = Kelmo::Color::Transparent();
    return row.image->BackColor() == off && row.name->BackColor() == off &&
           row.shortcut->BackColor() == off;
  }

  Kelmo::Form m_host;  // hidden: placement needs only the labels' screen positions

 private:
  std::vector<std::unique_ptr<Kelmo::Label>> m_labels;
  std::vector<std::string> m_clicks;
};

}  // namespace KelmoTest

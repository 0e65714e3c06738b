// The manager tests' fixture: the one manager, a host window with labels, and ways to reach the
// rows of a registered menu and the window that shows them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace KelmoTest {

class ManagerTest : public KelmoTest {
 protected:
  void SetUp() override;

  static Kelmo::OrvoMenuManager& mgr() { return Kelmo::OrvoMenuManager::getInstance(); }

  // `count` 16 x 16 images; image i is filled with Swatch(i).
  static std::shared_ptr<Kelmo::ImageList> Images(int count = 6);
  static Kelmo::Color Swatch(int i);

  // A label owned by the fixture, placed at `at` in the hidden host window (no border, so its
  // client corner is at host location + at).
  Kelmo::Label* HostLabel(const std::string& text, Kelmo::Point at = {10, 5});

  // The entries of a registered menu, through a window built for it with CreateMenuForm (which
  // takes the rows' labels into that window). The fixture keeps the window.
  Kelmo::MenuItemList& ItemsOf(const std::string& menu);

  static Kelmo::MenuInfo& InfoOf(Kelmo::Control& window);
  // The window a row label sits in, or nullptr.
  static Kelmo::OrvoMenuForm* WindowOf(const Kelmo::Control& row_label);
  // The screen point at the middle of a control's client area.
  static Kelmo::Point CentreOf(const Kelmo::Control& c);
  // The name label of the first row whose displayed name, trimmed, is `name`.
  static Kelmo::Label* NameLabel(Kelmo::MenuItemList& items, const std::string& name);
  // Texts of the name labels sitting in a window's text column, top to bottom.
  static std::vector<std::string> RowTexts(Kelmo::OrvoMenuForm& window);

  // A command that records "menu/item" in clicks().
  Kelmo::MyDelegateFunction Recorder();
  const std::vector<std::string>& clicks() const { return m_clicks; }

  Kelmo::Form m_host;  // declared first: the labels leave it before it goes

 private:
  std::vector<std::unique_ptr<Kelmo::Label>> m_labels;
  std::vector<std::unique_ptr<Kelmo::OrvoMenuForm>> m_built;
  std::vector<std::string> m_clicks;
};

}  // namespace KelmoTest

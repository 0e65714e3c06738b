// A fixture with three menus to show: File (with the submenu row Recent), Edit and Recent.
#pragma once

#include <string>
#include <vector>

#include "manager/manager_fixture.hpp"

namespace KelmoTest {

class ShowingTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    ASSERT_TRUE(mgr().newMenu("File", Images()));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("File", 2, 3, "Save", "Ctrl+S", Recorder()));
    ASSERT_TRUE(mgr().addParentMenuItem("File", 4, 5, "Recent"));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Quit", "", Recorder()));
    ASSERT_TRUE(mgr().newMenu("Edit", Images()));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Cut", "Ctrl+X", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Copy", "Ctrl+C", Recorder()));
    ASSERT_TRUE(mgr().newMenu("Recent", Images()));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "a.txt", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "b.txt", "", Recorder()));
  }

  // The front-most visible window, which a menu just shown is.
  Kelmo::OrvoMenuForm* Front() {
    const auto windows = desktop().VisibleWindows();
    return windows.empty() ? nullptr : dynamic_cast<Kelmo::OrvoMenuForm*>(windows.front());
  }
  // The name label of the row `name` shown in `window`.
  Kelmo::Label* Row(Kelmo::OrvoMenuForm& window, const std::string& name) {
    Kelmo::Label* row = NameLabel(*InfoOf(window).GetCustomMenuItemList(), name);
    EXPECT_EQ(row ? WindowOf(*row) : nullptr, &window) << name << " is not in that window";
    return row;
  }
  void Enter(Kelmo::Label* row) { desktop().MovePointer(CentreOf(*row)); }

  const std::vector<std::string> FILE_ROWS{"Open", "Save", "Recent", "Quit"};
};

}  // namespace KelmoTest

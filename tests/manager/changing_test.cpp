// Menus that change: cleared and refilled, or deleted, also while open, as submenus, and from
// the callbacks of their own rows.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manager/showing_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::CloseReason;
using Kelmo::Key;
using Kelmo::OrvoMenuForm;
using Texts = std::vector<std::string>;

class ChangingTest : public ShowingTest {
 protected:
  void TearDown() override {
    mgr().setMenuClosedHandler(nullptr);
    ShowingTest::TearDown();
  }
  OrvoMenuForm* ShowFile() {
    if (!file) file = HostLabel("File");
    EXPECT_TRUE(mgr().showMenu(file, "File"));
    return Front();
  }
  Kelmo::Label* file = nullptr;
};

TEST_F(ChangingTest, AClearedOpenMenuClosesAndShowsItsNewRowsNextTime) {
  OrvoMenuForm* window = ShowFile();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(mgr().clearMenu("File"));
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(file->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(RowTexts(*window), Texts{});

  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "x.txt", "", Recorder()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "y.txt", "", Recorder()));
  ASSERT_EQ(ShowFile(), window);  // the same window, laid out again
  EXPECT_EQ(RowTexts(*window), (Texts{"x.txt", "y.txt"}));
  EXPECT_EQ(window->Height(), 2 * 22);
  desktop().Click(CentreOf(*Row(*window, "y.txt")));
  EXPECT_EQ(clicks(), Texts{"File/y.txt"});
  EXPECT_TRUE(Diagnostics().empty());
}

// The window's record pointed at the rows: the keyboard's highlight, the selected row and the
// row last left. None of it may survive the rows.
TEST_F(ChangingTest, AWindowRemembersNothingOfTheRowsItShowedBefore) {
  OrvoMenuForm* window = ShowFile();
  Enter(Row(*window, "Save"));
  Enter(Row(*window, "Open"));
  desktop().PressKey(Key::Down);  // the keyboard's highlight on Save
  ASSERT_TRUE(mgr().clearMenu("File"));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "x.txt", "", Recorder()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "y.txt", "", Recorder()));
  desktop().MovePointer({600, 600});
  ASSERT_EQ(ShowFile(), window);
  EXPECT_EQ(InfoOf(*window).GetHighlightedMenuItem(), nullptr);
  EXPECT_EQ(InfoOf(*window).GetLastAction(), Kelmo::NOT_ENTERED);
  EXPECT_TRUE(desktop().PressKey(Key::Down));
  EXPECT_TRUE(desktop().PressKey(Key::Enter));
  EXPECT_EQ(clicks(), Texts{"File/x.txt"});
}

TEST_F(ChangingTest, ClearingAndDeletingFreeTheRows) {
  const auto icons = Images();
  ASSERT_TRUE(mgr().newMenu("Recent files", icons));
  for (const char* name : {"a", "b", "c"})
    ASSERT_TRUE(mgr().addMenuItem("Recent files", 0, 1, name, "", Recorder()));
  EXPECT_GT(icons.use_count(), 2);  // each row's icon cell holds the list too
  ASSERT_TRUE(mgr().clearMenu("Recent files"));
  EXPECT_EQ(icons.use_count(), 2);  // ours and the registration's
  ASSERT_TRUE(mgr().deleteMenu("Recent files"));
  EXPECT_EQ(icons.use_count(), 1);
}

TEST_F(ChangingTest, ClearingAMenuDestroysTheSubmenuWindowsOfItsRows) {
  OrvoMenuForm* top = ShowFile();
  Enter(Row(*top, "Recent"));
  OrvoMenuForm* recent = Front();
  ASSERT_NE(recent, top);
  Kelmo::Label* a_txt = Row(*recent, "a.txt");
  ASSERT_TRUE(mgr().clearMenu("File"));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  // Recent keeps its rows, but the window built for File's Recent row is gone.
  EXPECT_EQ(a_txt->TopLevelControl(), nullptr);

  ASSERT_TRUE(mgr().addParentMenuItem("File", 4, 5, "Recent"));
  Enter(Row(*ShowFile(), "Recent"));
  EXPECT_EQ(RowTexts(*Front()), (Texts{"a.txt", "b.txt"}));
}

TEST_F(ChangingTest, AClearedSubmenuShowsItsNewRowsInTheSameWindow) {
  OrvoMenuForm* top = ShowFile();
  Enter(Row(*top, "Recent"));
  OrvoMenuForm* recent = Front();
  ASSERT_TRUE(mgr().clearMenu("Recent"));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "c.txt", "", Recorder()));

  ShowFile();
  Enter(Row(*top, "Save"));
  Enter(Row(*top, "Recent"));
  ASSERT_EQ(Front(), recent);
  EXPECT_EQ(RowTexts(*recent), Texts{"c.txt"});
}

TEST_F(ChangingTest, ADeletedSubmenuOpensNothingUntilItIsRegisteredAgain) {
  OrvoMenuForm* top = ShowFile();
  Enter(Row(*top, "Recent"));
  ASSERT_NE(Front(), top);
  ASSERT_TRUE(mgr().deleteMenu("Recent"));
  EXPECT_TRUE(desktop().VisibleWindows().empty());

  ShowFile();
  Enter(Row(*top, "Save"));
  Enter(Row(*top, "Recent"));
  EXPECT_EQ(Front(), top);
  EXPECT_TRUE(Diagnosed("menu 'Recent' is not registered"));

  ASSERT_TRUE(mgr().newMenu("Recent", Images()));
  ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "c.txt", "", Recorder()));
  Enter(Row(*top, "Save"));
  Enter(Row(*top, "Recent"));
  ASSERT_NE(Front(), top);
  EXPECT_EQ(RowTexts(*Front()), Texts{"c.txt"});
}

TEST_F(ChangingTest, DeletingAnOpenMenuLeavesItsLabelToTheHost) {
  ShowFile();
  ASSERT_TRUE(mgr().deleteMenu("File"));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  EXPECT_EQ(file->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(file->Parent(), &m_host);
  EXPECT_FALSE(mgr().showMenu(file, "File"));
  EXPECT_TRUE(Diagnosed("showMenu: menu 'File' is not registered"));

  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "New", "", Recorder()));
  EXPECT_EQ(RowTexts(*ShowFile()), Texts{"New"});
  // So does a menu shown at a point, whose label is the manager's own.
  ASSERT_TRUE(mgr().showMenu(Kelmo::Point{200, 200}, "Edit"));
  ASSERT_TRUE(mgr().deleteMenu("Edit"));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  EXPECT_FALSE(mgr().showMenu(Kelmo::Point{200, 200}, "Edit"));
}

TEST_F(ChangingTest, AWindowTheHostBuiltOutlivesItsDeletedMenuWithNoRows) {
  auto window = mgr().CreateMenuForm(HostLabel("Edit"), false);
  ASSERT_NE(window, nullptr);
  window->Show();
  desktop().MovePointer(CentreOf(*Row(*window, "Cut")));
  ASSERT_TRUE(mgr().deleteMenu("Edit"));
  EXPECT_EQ(RowTexts(*window), Texts{});
  ASSERT_NE(InfoOf(*window).GetCustomMenuItemList(), nullptr);
  EXPECT_TRUE(InfoOf(*window).GetCustomMenuItemList()->empty());
  // The pointer and the keyboard find nothing to act on, and the host may still destroy it.
  desktop().Click(CentreOf(*window));
  desktop().PressKey(Key::Down);
  desktop().PressKey(Key::Enter);
  window.reset();
  EXPECT_TRUE(clicks().empty());
}

// A host may keep a window's record past deleteMenu: it then answers with an empty list and
// points at nothing, whichever window it came from.
TEST_F(ChangingTest, AKeptRecordOfADeletedMenuIsEmptyAndPointsAtNothing) {
  enum class Kept { TopLevel, Submenu, HostBuilt };
  for (const Kept kept : {Kept::TopLevel, Kept::Submenu, Kept::HostBuilt}) {
    SCOPED_TRACE(static_cast<int>(kept));
    std::unique_ptr<OrvoMenuForm> host_built;
    OrvoMenuForm* window = nullptr;
    std::string deleted = "File";
    switch (kept) {
      case Kept::TopLevel:
        window = ShowFile();
        Enter(Row(*window, "Recent"));
        break;
      case Kept::Submenu:
        Enter(Row(*ShowFile(), "Recent"));
        window = Front();
        Enter(Row(*window, "b.txt"));
        deleted = "Recent";
        break;
      case Kept::HostBuilt:
        host_built = mgr().CreateMenuForm(HostLabel("File"), false);
        window = host_built.get();
        window->Show();
        Enter(Row(*window, "Save"));
        break;
    }
    ASSERT_NE(window, nullptr);
    const auto record = std::any_cast<std::shared_ptr<Kelmo::MenuInfo>>(window->Tag());
    ASSERT_TRUE(mgr().deleteMenu(deleted));

    Kelmo::MenuItemList* rows = record->GetCustomMenuItemList();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(record->GetSubMenuForm(), nullptr);
    EXPECT_EQ(record->GetParentMenuForm(), nullptr);
    EXPECT_EQ(record->GetSelectedMenuItemName(), std::nullopt);
    EXPECT_EQ(record->GetSelectedMenuLabel(), nullptr);
    EXPECT_EQ(record->GetInovokedByLabel(), nullptr);
    EXPECT_EQ(record->GetLastVisitedLabel(), nullptr);
    EXPECT_EQ(record->GetHighlightedMenuItem(), nullptr);

    host_built.reset();
    // Registered again for the next round, as the fixture made it.
    ASSERT_TRUE(mgr().newMenu(deleted, Images()));
    if (deleted == "File") {
      for (const char* name : {"Open", "Save"})
        ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, name, "", Recorder()));
      ASSERT_TRUE(mgr().addParentMenuItem("File", 4, 5, "Recent"));
    } else {
      for (const char* name : {"a.txt", "b.txt"})
        ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, name, "", Recorder()));
    }
  }
}

// A "Recent files" submenu refilled from the callback of one of its own rows, then removed from
// the callback of another, chosen with the keyboard; each frees the very row being chosen.
TEST_F(ChangingTest, ARowsCallbackMayClearOrDeleteItsOwnMenu) {
  bool delete_next = false;
  Kelmo::MyDelegateFunction choose = [&](const std::string& menu, const std::string& item) {
    if (delete_next) {
      EXPECT_TRUE(mgr().deleteMenu(menu));
      return;
    }
    EXPECT_TRUE(mgr().clearMenu(menu));
    for (const std::string& name : {item, std::string("z.txt")})
      EXPECT_TRUE(mgr().addMenuItem(menu, 0, 1, name, "", choose));
  };
  ASSERT_TRUE(mgr().clearMenu("Recent"));
  ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "a.txt", "", choose));
  ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "b.txt", "", choose));

  OrvoMenuForm* top = ShowFile();
  Enter(Row(*top, "Recent"));
  desktop().Click(CentreOf(*Row(*Front(), "b.txt")));
  EXPECT_TRUE(desktop().VisibleWindows().empty());

  ShowFile();
  Enter(Row(*top, "Save"));
  Enter(Row(*top, "Recent"));
  ASSERT_NE(Front(), top);
  EXPECT_EQ(RowTexts(*Front()), (Texts{"b.txt", "z.txt"}));

  delete_next = true;
  EXPECT_TRUE(desktop().PressKey(Key::Down));
  EXPECT_TRUE(desktop().PressKey(Key::Enter));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  Enter(Row(*ShowFile(), "Save"));
  Enter(Row(*top, "Recent"));
  EXPECT_EQ(Front(), top);
  EXPECT_TRUE(Diagnosed("menu 'Recent' is not registered"));
}

// The closing is reported once the change is complete, so the handler sees the menu as it now
// is, and may change it again.
TEST_F(ChangingTest, TheClosedHandlerHearsReplacedAfterTheChange) {
  std::vector<std::string> heard;
  OrvoMenuForm* window = nullptr;
  mgr().setMenuClosedHandler([&](const std::string& menu, CloseReason why) {
    heard.push_back(menu + (why == CloseReason::Replaced ? " replaced"
                            : why == CloseReason::Escape ? " escape"
                                                         : " other"));
    if (why == CloseReason::Replaced) {
      EXPECT_EQ(RowTexts(*window), Texts{});
    } else if (why == CloseReason::Escape) {
      EXPECT_TRUE(mgr().deleteMenu(menu));
    }
  });
  window = ShowFile();
  ASSERT_TRUE(mgr().clearMenu("File"));
  EXPECT_EQ(heard, Texts{"File replaced"});

  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "x.txt", "", Recorder()));
  ASSERT_EQ(ShowFile(), window);
  EXPECT_TRUE(desktop().PressKey(Key::Escape));
  EXPECT_EQ(heard, (Texts{"File replaced", "File escape"}));
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  EXPECT_FALSE(mgr().clearMenu("File"));
}

TEST_F(ChangingTest, AnUnknownNameIsRefusedAsGivenAndClosesNothing) {
  OrvoMenuForm* window = ShowFile();
  EXPECT_FALSE(mgr().clearMenu("Nope"));
  EXPECT_FALSE(mgr().deleteMenu(" File"));
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(file->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_EQ(Diagnostics(),
            (Texts{"clearMenu: menu 'Nope' is not registered; call newMenu first",
                   "deleteMenu: menu ' File' is not registered; call newMenu first"}));
}

}  // namespace
}  // namespace KelmoTest

// Showing menus from labels and points, the window cache, backgrounds, the closing signal and
// submenus, driven through the desktop's pointer and clock.
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "manager/showing_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::BorderStyle;
using Kelmo::Label;
using Kelmo::OrvoMenuForm;
using Kelmo::Point;

TEST_F(ShowingTest, ShowingFromAnotherLabelClosesTheFirstAndRestoresItsLabel) {
  Label* file = HostLabel("File", {10, 5});
  Label* edit = HostLabel("Edit", {80, 5});

  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* file_window = Front();
  ASSERT_NE(file_window, nullptr);
  EXPECT_TRUE(file_window->Visible());
  EXPECT_EQ(RowTexts(*file_window), FILE_ROWS);
  EXPECT_EQ(file->BorderStyle(), BorderStyle::Fixed3D);
  // Placed after sinking: inside the 2-pixel border, under the label's 20 pixels.
  EXPECT_EQ(file_window->Location(), (Point{12, 27}));
  EXPECT_EQ(InfoOf(*file_window).GetInovokedByLabel(), file);

  ASSERT_TRUE(mgr().showMenu(edit, "Edit"));
  OrvoMenuForm* edit_window = Front();
  EXPECT_NE(edit_window, file_window);
  EXPECT_FALSE(file_window->Visible());
  EXPECT_EQ(file->BorderStyle(), BorderStyle::None);
  EXPECT_EQ(InfoOf(*file_window).GetInovokedByLabel(), nullptr);
  EXPECT_EQ(edit->BorderStyle(), BorderStyle::Fixed3D);
  EXPECT_EQ(RowTexts(*edit_window), (std::vector<std::string>{"Cut", "Copy"}));
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u);
}

TEST_F(ShowingTest, ShowingTwiceFromOneLabelReusesItsWindowPlacedAfresh) {
  Label* file = HostLabel("File", {10, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();

  file->SetLocation({200, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  EXPECT_EQ(Front(), window);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(file->BorderStyle(), BorderStyle::Fixed3D);
  EXPECT_EQ(window->Location(), (Point{202, 27}));
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u);
}

// A window the pointer never entered hides 2 seconds after its latest showing, and its label
// turns flat then; no deadline of an earlier showing survives that showing's end.
struct AutoHideCase {
  const char* name;
  enum { ShownAgain, ClickedOutsideThenShownAgain, SubmenuShownAgain } how;
  int hides_at;  // ms from the first showing, or NEVER while the pointer stays where it is
  static constexpr int NEVER = -1;
};

void PrintTo(const AutoHideCase& c, std::ostream* os) { *os << c.name; }

class AutoHideCaseTest : public ShowingTest, public ::testing::WithParamInterface<AutoHideCase> {};

TEST_P(AutoHideCaseTest, HidesTwoSecondsAfterItsLatestShowing) {
  const AutoHideCase& c = GetParam();
  Label* file = HostLabel("File", {10, 5});
  const std::int64_t start = desktop().NowMs();
  const auto at = [&](int ms) { desktop().AdvanceTime(start + ms - desktop().NowMs()); };
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();
  OrvoMenuForm* watched = window;
  switch (c.how) {
    case AutoHideCase::ShownAgain:
      at(1500);
      ASSERT_TRUE(mgr().showMenu(file, "File"));
      break;
    case AutoHideCase::ClickedOutsideThenShownAgain:
      at(500);
      desktop().Click({900, 700});
      ASSERT_FALSE(window->Visible());
      at(1500);
      ASSERT_TRUE(mgr().showMenu(file, "File"));
      break;
    case AutoHideCase::SubmenuShownAgain:
      // Recent's submenu opens at 0, hides as the pointer moves on to Quit at 100, and opens
      // again as it comes back at 1500; the pointer rests on Recent and never enters it.
      Enter(Row(*window, "Recent"));
      watched = Front();
      ASSERT_NE(watched, window);
      at(100);
      Enter(Row(*window, "Quit"));
      ASSERT_FALSE(watched->Visible());
      at(1500);
      Enter(Row(*window, "Recent"));
      ASSERT_TRUE(watched->Visible());
      break;
  }
  if (c.hides_at == AutoHideCase::NEVER) {
    // The pointer rests on the submenu's row: the submenu waits for it, however long.
    at(60'000);
    EXPECT_TRUE(watched->Visible());
    Enter(Row(*window, "Quit"));
    EXPECT_FALSE(watched->Visible());
    return;
  }
  at(c.hides_at - 1);
  EXPECT_TRUE(watched->Visible());
  EXPECT_EQ(file->BorderStyle(), BorderStyle::Fixed3D);
  at(c.hides_at);
  EXPECT_FALSE(watched->Visible());
  if (watched == window) {
    EXPECT_EQ(file->BorderStyle(), BorderStyle::None);
    EXPECT_EQ(InfoOf(*window).GetInovokedByLabel(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoHideCaseTest,
    ::testing::Values(AutoHideCase{"ShownAgainWhileItsCountRuns", AutoHideCase::ShownAgain, 3500},
                      AutoHideCase{"ClickedOutsideThenShownAgain",
                                   AutoHideCase::ClickedOutsideThenShownAgain, 3500},
                      AutoHideCase{"ASubmenuWaitsOnItsRow", AutoHideCase::SubmenuShownAgain,
                                   AutoHideCase::NEVER}),
    [](const ::testing::TestParamInfo<AutoHideCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ShowingTest, AClickFlattensTheLabelAndClearsOnlyTheSelectedName) {
  Label* file = HostLabel("File", {10, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();
  Label* save = Row(*window, "Save");
  Label* open = Row(*window, "Open");
  Enter(save);
  Enter(open);

  desktop().Click(CentreOf(*open));
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(file->BorderStyle(), BorderStyle::None);
  Kelmo::MenuInfo& info = InfoOf(*window);
  EXPECT_EQ(info.GetInovokedByLabel(), nullptr);
  EXPECT_EQ(info.GetSelectedMenuItemName(), std::nullopt);
  EXPECT_EQ(info.GetSelectedMenuLabel(), open);
  EXPECT_EQ(info.GetLastVisitedLabel(), save);
  EXPECT_EQ(clicks(), std::vector<std::string>{"File/Open"});
}

TEST_F(ShowingTest, RowsComeFromTheLabelsTextAndBackgroundsFromTheMenuName) {
  const auto left = Kelmo::Image::Create(3, 3, Swatch(1));
  const auto right = Kelmo::Image::Create(3, 3, Swatch(2));
  ASSERT_TRUE(mgr().setMenuBackground("File", left, Kelmo::ImageLayout::Tile, right,
                                      Kelmo::ImageLayout::Center));
  Label* edit = HostLabel("  Edit ", {10, 5});

  ASSERT_TRUE(mgr().showMenu(edit, "File"));
  OrvoMenuForm* window = Front();
  EXPECT_EQ(RowTexts(*window), (std::vector<std::string>{"Cut", "Copy"}));
  EXPECT_EQ(window->GetImagesPanel()->BackgroundImage(), left);
  EXPECT_EQ(window->GetImagesPanel()->BackgroundImageLayout(), Kelmo::ImageLayout::Tile);
  EXPECT_EQ(window->GetTextPanel()->BackgroundImage(), right);
  EXPECT_EQ(window->GetTextPanel()->BackgroundImageLayout(), Kelmo::ImageLayout::Center);
}

TEST_F(ShowingTest, AWindowKeepsTheBackgroundsLastAppliedToIt) {
  const auto left = Kelmo::Image::Create(3, 3, Swatch(1));
  const auto right = Kelmo::Image::Create(3, 3, Swatch(2));
  ASSERT_TRUE(mgr().setMenuBackground("File", left, Kelmo::ImageLayout::Stretch, right,
                                      Kelmo::ImageLayout::Stretch));
  Label* file = HostLabel("File", {10, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();

  ASSERT_TRUE(mgr().setMenuBackground("File", nullptr, Kelmo::ImageLayout::Stretch, nullptr,
                                      Kelmo::ImageLayout::Stretch));
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  EXPECT_EQ(window->GetImagesPanel()->BackgroundImage(), left);
  EXPECT_EQ(window->GetTextPanel()->BackgroundImage(), right);

  // A submenu keeps the default shading whatever its parent shows.
  ASSERT_TRUE(mgr().setMenuBackground("File", left, Kelmo::ImageLayout::Stretch, right,
                                      Kelmo::ImageLayout::Stretch));
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  Enter(Row(*window, "Recent"));
  OrvoMenuForm* submenu = Front();
  ASSERT_NE(submenu, window);
  EXPECT_NE(submenu->GetTextPanel()->BackgroundImage(), right);
  EXPECT_NE(submenu->GetImagesPanel()->BackgroundImage(), left);
}

TEST_F(ShowingTest, ALabelsCachedWindowIgnoresLaterChangesToItsText) {
  Label* file = HostLabel("File", {10, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();

  for (const char* text : {"Edit", "Nope"}) {
    file->SetText(text);
    ASSERT_TRUE(mgr().showMenu(file, "File")) << text;
    EXPECT_EQ(Front(), window);
    EXPECT_EQ(RowTexts(*window), FILE_ROWS);
  }
}

TEST_F(ShowingTest, ASubmenuRowOpensItsMenuBesideTheParentAndReusesItsWindow) {
  Label* file = HostLabel("File", {10, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();
  Label* recent = Row(*window, "Recent");

  Enter(recent);
  OrvoMenuForm* submenu = Front();
  ASSERT_NE(submenu, window);
  EXPECT_TRUE(submenu->Visible());
  EXPECT_EQ(RowTexts(*submenu), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(submenu->Location(),
            (Point{window->Left() - 3 + window->Width(), recent->PointToScreen({0, 0}).Y}));
  EXPECT_EQ(InfoOf(*window).GetSubMenuForm(), submenu);
  EXPECT_EQ(InfoOf(*submenu).GetParentMenuForm(), window);
  EXPECT_EQ(InfoOf(*submenu).GetInovokedByLabel(), nullptr);

  // Another command row closes it; coming back shows the same window again.
  Enter(Row(*window, "Open"));
  EXPECT_FALSE(submenu->Visible());
  Enter(recent);
  EXPECT_EQ(Front(), submenu);
  EXPECT_TRUE(submenu->Visible());

  // It was appended to the open list again, so the next showing closes it.
  ASSERT_TRUE(mgr().showMenu(HostLabel("Edit", {80, 5}), "Edit"));
  EXPECT_FALSE(submenu->Visible());
  EXPECT_FALSE(window->Visible());
}

// ---- Departures from taking every name on trust ----------------------------------------------

TEST_F(ShowingTest, ShowingAnUnregisteredMenuIsRefusedBeforeAnythingCloses) {
  Label* file = HostLabel("File", {10, 5});
  Label* nope = HostLabel("Nope", {80, 5});
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* window = Front();

  EXPECT_FALSE(mgr().showMenu(file, "Nope"));
  EXPECT_FALSE(mgr().showMenu(nope, "File"));
  EXPECT_FALSE(mgr().showMenu(Point{5, 5}, "Nope"));
  EXPECT_FALSE(mgr().showMenu(nullptr, "File"));
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{
                "showMenu: menu 'Nope' is not registered; call newMenu first",
                "showMenu (the label's text): menu 'Nope' is not registered; call newMenu first",
                "showMenu: menu 'Nope' is not registered; call newMenu first",
                "showMenu: cntrl is nullptr; pass the label to show the menu from"}));

  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(file->BorderStyle(), BorderStyle::Fixed3D);
  EXPECT_EQ(nope->BorderStyle(), BorderStyle::None);
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u);
}

TEST_F(ShowingTest, ASubmenuRowNamingNoMenuOpensNothing) {
  ASSERT_TRUE(mgr().addParentMenuItem("Edit", 4, 5, "Nowhere"));
  ASSERT_TRUE(mgr().showMenu(HostLabel("Edit", {10, 5}), "Edit"));
  OrvoMenuForm* window = Front();

  Enter(Row(*window, "Nowhere"));
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u);
  EXPECT_EQ(InfoOf(*window).GetSubMenuForm(), nullptr);
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"submenu row 'Nowhere' opens nothing: menu 'Nowhere' is not "
                                     "registered; call newMenu first"});
}

// Opening a menu that already shows in the chain would take its rows out of the window that
// shows them, so such a submenu row opens nothing: a menu listing itself, and a submenu listing
// the menu it was opened from.
TEST_F(ShowingTest, ASubmenuRowWhoseMenuIsOpenUpItsChainOpensNothing) {
  ASSERT_TRUE(mgr().addParentMenuItem("Edit", 4, 5, "Edit"));
  ASSERT_TRUE(mgr().addParentMenuItem("Recent", 4, 5, "File"));
  ASSERT_TRUE(mgr().showMenu(HostLabel("Edit", {10, 5}), "Edit"));
  OrvoMenuForm* edit = Front();
  Enter(Row(*edit, "Edit"));
  EXPECT_EQ(desktop().VisibleWindows(), std::vector<Kelmo::Form*>{edit});
  EXPECT_EQ(RowTexts(*edit), (std::vector<std::string>{"Cut", "Copy", "Edit"}));

  ASSERT_TRUE(mgr().showMenu(HostLabel("File", {80, 5}), "File"));
  OrvoMenuForm* file = Front();
  Enter(Row(*file, "Recent"));
  OrvoMenuForm* recent = Front();
  ASSERT_NE(recent, file);
  Enter(Row(*recent, "File"));
  EXPECT_EQ(Front(), recent);
  EXPECT_EQ(desktop().VisibleWindows().size(), 2u);
  EXPECT_EQ(RowTexts(*file), FILE_ROWS);
  const std::string opens_nothing =
      "' opens nothing: its menu is already open in this chain of windows; a menu cannot open "
      "inside itself";
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{"submenu row 'Edit" + opens_nothing,
                                                     "submenu row 'File" + opens_nothing}));

  // The chain still works: a row of the top menu answers.
  desktop().Click(CentreOf(*Row(*file, "Save")));
  EXPECT_EQ(clicks(), std::vector<std::string>{"File/Save"});
}

TEST_F(ShowingTest, ShowingAtAPointReusesOneWindowPerMenu) {
  ASSERT_TRUE(mgr().showMenu(Point{100, 100}, "File"));
  OrvoMenuForm* file_window = Front();
  // As from a 100 x 23 label there, sunken: client corner 2 pixels in, 23 pixels tall.
  EXPECT_EQ(file_window->Location(), (Point{102, 125}));
  EXPECT_EQ(RowTexts(*file_window), FILE_ROWS);

  ASSERT_TRUE(mgr().showMenu(Point{300, 200}, "File"));
  EXPECT_EQ(Front(), file_window);
  EXPECT_EQ(file_window->Location(), (Point{302, 225}));

  ASSERT_TRUE(mgr().showMenu(Point{50, 50}, "Edit"));
  EXPECT_NE(Front(), file_window);
  EXPECT_FALSE(file_window->Visible());
  ASSERT_TRUE(mgr().showMenu(Point{10, 10}, "File"));
  EXPECT_EQ(Front(), file_window);
}

// At the far end of the coordinate range the menu opens flush right and above the point, where
// the pointer can still reach it and a click on a row still reaches its callback.
TEST_F(ShowingTest, AMenuShownAtTheEndOfTheCoordinateRangeStillWorks) {
  ASSERT_TRUE(mgr().showMenu(Point{INT_MAX, INT_MAX}, "Edit"));
  OrvoMenuForm* window = Front();
  // As from a sunken 100 x 23 label whose client corner stops at INT_MAX.
  EXPECT_EQ(window->Location(), (Point{INT_MAX - 88, INT_MAX - 44}));
  desktop().Click(CentreOf(*Row(*window, "Copy")));
  EXPECT_EQ(clicks(), std::vector<std::string>{"Edit/Copy"});

  ASSERT_TRUE(mgr().showMenu(Point{INT_MIN, INT_MIN}, "Edit"));
  EXPECT_EQ(Front()->Location(), (Point{INT_MIN + 2, INT_MIN + 25}));
  EXPECT_NE(desktop().GrabScreen(), nullptr);
}

TEST_F(ShowingTest, AWindowWhoseRowsWereTakenIsLaidOutAgain) {
  Label* first = HostLabel("File", {10, 5});
  Label* second = HostLabel("File", {80, 5});
  ASSERT_TRUE(mgr().showMenu(first, "File"));
  OrvoMenuForm* first_window = Front();
  const Kelmo::Size size = first_window->Size();
  ASSERT_TRUE(mgr().showMenu(second, "File"));
  OrvoMenuForm* second_window = Front();
  ASSERT_NE(second_window, first_window);
  EXPECT_EQ(RowTexts(*first_window), std::vector<std::string>{});

  // A row added meanwhile comes with the new layout.
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Print", "", Recorder()));
  ASSERT_TRUE(mgr().showMenu(first, "File"));
  EXPECT_EQ(Front(), first_window);
  EXPECT_EQ(RowTexts(*first_window),
            (std::vector<std::string>{"Open", "Save", "Recent", "Quit", "Print"}));
  EXPECT_EQ(first_window->Size(), (Kelmo::Size{size.Width, size.Height + 22}));
  desktop().Click(CentreOf(*Row(*first_window, "Save")));
  EXPECT_EQ(clicks(), std::vector<std::string>{"File/Save"});

  ASSERT_TRUE(mgr().showMenu(second, "File"));
  EXPECT_EQ(RowTexts(*second_window).size(), 5u);
}

TEST_F(ShowingTest, ACachedSubmenuWhoseRowsWereTakenIsLaidOutAgain) {
  ASSERT_TRUE(mgr().addParentMenuItem("Edit", 4, 5, "Recent"));
  Label* file = HostLabel("File", {10, 5});
  Label* edit = HostLabel("Edit", {80, 5});

  ASSERT_TRUE(mgr().showMenu(file, "File"));
  OrvoMenuForm* file_window = Front();
  Enter(Row(*file_window, "Recent"));
  OrvoMenuForm* from_file = Front();

  ASSERT_TRUE(mgr().showMenu(edit, "Edit"));
  OrvoMenuForm* edit_window = Front();
  Enter(Row(*edit_window, "Recent"));
  OrvoMenuForm* from_edit = Front();
  ASSERT_NE(from_edit, from_file);
  EXPECT_EQ(RowTexts(*from_file), std::vector<std::string>{});

  ASSERT_TRUE(mgr().showMenu(file, "File"));
  // Entering first the row left last would count as the same row; come to Recent from Open.
  Enter(Row(*file_window, "Open"));
  Enter(Row(*file_window, "Recent"));
  EXPECT_EQ(Front(), from_file);
  EXPECT_EQ(RowTexts(*from_file), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(ShowingTest, CreateMenuFormBuildsAnUncachedHiddenWindowOrRefuses) {
  Label* file = HostLabel("File", {10, 5});
  std::unique_ptr<OrvoMenuForm> own = mgr().CreateMenuForm(file, false);
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->Visible());
  EXPECT_EQ(own->Location(), (Point{10, 25}));
  EXPECT_EQ(RowTexts(*own), FILE_ROWS);

  ASSERT_TRUE(mgr().showMenu(file, "File"));
  EXPECT_NE(Front(), own.get());

  EXPECT_EQ(mgr().CreateMenuForm(nullptr, false), nullptr);
  EXPECT_EQ(mgr().CreateMenuForm(HostLabel("Nope"), true), nullptr);
  EXPECT_EQ(Diagnostics().size(), 2u);
  EXPECT_TRUE(Diagnosed("CreateMenuForm: menu 'Nope' is not registered; call newMenu first"));
}

// Building and showing one menu's window repaints no other window: neither the window it closed
// nor a window it has nothing to do with.
TEST_F(ShowingTest, ShowingAMenuRepaintsNoOtherWindow) {
  Kelmo::Form bystander;
  bystander.SetBounds({600, 400, 100, 80});
  bystander.Show();
  ASSERT_TRUE(mgr().showMenu(Kelmo::Point{100, 100}, "Edit"));
  Kelmo::OrvoMenuForm* edit = Front();
  ASSERT_NE(edit, nullptr);
  desktop().RenderWindow(*edit);
  desktop().RenderWindow(bystander);

  ASSERT_TRUE(mgr().showMenu(Kelmo::Point{300, 100}, "File"));
  ASSERT_NE(Front(), edit);
  EXPECT_FALSE(desktop().RenderWindow(*Front()).damage.IsEmpty()) << "the new window is painted";
  EXPECT_TRUE(desktop().RenderWindow(*edit).damage.IsEmpty());
  EXPECT_TRUE(desktop().RenderWindow(bystander).damage.IsEmpty());
}

}  // namespace
}  // namespace KelmoTest

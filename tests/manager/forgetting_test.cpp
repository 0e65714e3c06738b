// The host owns its labels and the windows CreateMenuForm hands it, and may destroy them at any
// time: the manager must keep no reference to them afterwards.
#include "manager/showing_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Label;
using Kelmo::OrvoMenuForm;

class ForgettingTest : public ShowingTest {
 protected:
  std::unique_ptr<Label> OwnLabel(const std::string& text) {
    auto label = std::make_unique<Label>();
    label->SetText(text);
    label->SetBounds({10, 5, 60, 20});
    m_host.Controls().Add(label.get());
    return label;
  }
};

TEST_F(ForgettingTest, DestroyingAnInvokingLabelTakesItsWindowAndUnlinksItsSubmenu) {
  std::unique_ptr<Label> file = OwnLabel("File");
  ASSERT_TRUE(mgr().showMenu(file.get(), "File"));
  OrvoMenuForm* window = Front();
  Enter(Row(*window, "Recent"));
  OrvoMenuForm* submenu = Front();
  ASSERT_EQ(InfoOf(*submenu).GetParentMenuForm(), window);

  // The window goes, and the submenu it had open goes with it; nothing points at the window.
  file.reset();
  EXPECT_TRUE(desktop().VisibleWindows().empty());
  EXPECT_EQ(InfoOf(*submenu).GetParentMenuForm(), nullptr);

  // Labels made afterwards, perhaps where the old one lived, get windows of their own.
  for (const char* text : {"Edit", "File", "Edit"}) {
    std::unique_ptr<Label> next = OwnLabel(text);
    ASSERT_TRUE(mgr().showMenu(next.get(), text));
    const std::vector<std::string> rows =
        std::string(text) == "File" ? FILE_ROWS : std::vector<std::string>{"Cut", "Copy"};
    EXPECT_EQ(RowTexts(*Front()), rows);
  }
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(ForgettingTest, AHostMayDestroyTheInvokingLabelFromItsClickCallback) {
  std::unique_ptr<Label> tools = OwnLabel("Tools");
  ASSERT_TRUE(mgr().newMenu("Tools", Images()));
  ASSERT_TRUE(
      mgr().addMenuItem("Tools", 0, 1, "Drop", "",
                        [&tools](const std::string&, const std::string&) { tools.reset(); }));
  ASSERT_TRUE(mgr().showMenu(tools.get(), "Tools"));
  OrvoMenuForm* window = Front();
  desktop().Click(CentreOf(*Row(*window, "Drop")));
  EXPECT_EQ(tools, nullptr);
  EXPECT_TRUE(desktop().VisibleWindows().empty());

  std::unique_ptr<Label> again = OwnLabel("Tools");
  ASSERT_TRUE(mgr().showMenu(again.get(), "Tools"));
  EXPECT_EQ(RowTexts(*Front()), std::vector<std::string>{"Drop"});
}

TEST_F(ForgettingTest, DestroyingAHostWindowUnlinksTheSubmenuItOpened) {
  Label* file = HostLabel("File", {10, 5});
  std::unique_ptr<OrvoMenuForm> own = mgr().CreateMenuForm(file, false);
  ASSERT_NE(own, nullptr);
  own->Show();
  Enter(Row(*own, "Recent"));
  OrvoMenuForm* submenu = Front();
  ASSERT_NE(submenu, own.get());
  ASSERT_EQ(InfoOf(*submenu).GetParentMenuForm(), own.get());

  own.reset();
  EXPECT_EQ(InfoOf(*submenu).GetParentMenuForm(), nullptr);
  desktop().Click(CentreOf(*Row(*submenu, "b.txt")));
  EXPECT_FALSE(submenu->Visible());
  EXPECT_EQ(clicks(), std::vector<std::string>{"Recent/b.txt"});
}

TEST_F(ForgettingTest, ASubmenuOpenedFromADestroyedHostWindowClosesWithTheNextShowing) {
  Label* file = HostLabel("File", {10, 5});
  std::unique_ptr<OrvoMenuForm> own = mgr().CreateMenuForm(file, false);
  own->Show();
  Enter(Row(*own, "Recent"));
  OrvoMenuForm* submenu = Front();
  own.reset();

  // The next showing closes every open window, the submenu among them.
  ASSERT_TRUE(mgr().showMenu(HostLabel("Edit", {80, 5}), "Edit"));
  EXPECT_FALSE(submenu->Visible());
  EXPECT_EQ(desktop().VisibleWindows().size(), 1u);
}

}  // namespace
}  // namespace KelmoTest

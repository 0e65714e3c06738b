// The host's click callback runs last and may do anything with the menus, even throw: the menus
// must stay usable afterwards.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu_script.hpp"

namespace {

using KelmoTest::Row;

class CallbackReentryTest : public KelmoTest::MenuScript {
 protected:
  // Registers File with Open, whose click runs `on_open` once, then Save and Quit, which record.
  void RegisterFile(std::function<void()> on_open) {
    ASSERT_TRUE(mgr().newMenu("File", Icons()));
    ASSERT_TRUE(mgr().newMenu("Edit", Icons()));
    auto action = std::make_shared<std::function<void()>>(std::move(on_open));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "", [this, action](auto& menu, auto& item) {
      Recorder()(menu, item);
      if (*action) std::exchange(*action, nullptr)();
    }));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Save", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Quit", "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Undo", "", Recorder()));
  }

  void ClickOpen() { desktop().Click(Centre(*Hover("File/Open").name)); }
};

TEST_F(CallbackReentryTest, ShowingAnotherMenu) {
  RegisterFile([this] { Show("Edit"); });
  Kelmo::Label* file_label = HostLabel("File");
  ClickOpen();
  const Row undo = FindRow("Undo");
  EXPECT_TRUE(undo.window->Visible());
  EXPECT_EQ(HostLabel("Edit")->BorderStyle(), Kelmo::BorderStyle::Fixed3D);
  EXPECT_EQ(file_label->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_THROW(FindRow("Open"), std::runtime_error) << "File's window stays hidden";

  desktop().Click(Centre(*undo.name));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open", "Edit/Undo"}));
}

TEST_F(CallbackReentryTest, ShowingTheSameMenuAgain) {
  RegisterFile([this] { Show("File"); });
  ClickOpen();
  const Row open = FindRow("Open");
  EXPECT_TRUE(open.window->Visible());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::Fixed3D);

  // The menu shown from inside the callback works like any other.
  desktop().MovePointer(Centre(*open.name));
  EXPECT_TRUE(Highlighted(open));
  desktop().Click(Centre(*FindRow("Save").name));
  EXPECT_FALSE(open.window->Visible());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open", "File/Save"}));
}

TEST_F(CallbackReentryTest, RenamingTheClickedRow) {
  RegisterFile([] { ASSERT_TRUE(mgr().renameMenuItem("File", "Open", "Load")); });
  ClickOpen();
  desktop().Click(Centre(*Hover("File/Load").name));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open", "File/Open"}));
}

// Adding many entries moves the menu's list storage; a built window keeps its rows, and the rows'
// handlers walk the list as it is now.
TEST_F(CallbackReentryTest, AddingItemsAndRegisteringMenus) {
  RegisterFile([this] {
    for (int i = 0; i < 64; ++i)
      ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Extra " + std::to_string(i), "", Recorder()));
    ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
    ASSERT_TRUE(mgr().newMenu("Late", Icons()));
    ASSERT_TRUE(mgr().addMenuItem("Late", 0, 1, "Now", "", Recorder()));
  });
  ClickOpen();

  const Row save = Hover("File/Save");
  EXPECT_TRUE(Highlighted(save));
  EXPECT_THROW(FindRow("Extra 0"), std::runtime_error);
  desktop().Click(Centre(*save.name));
  ClickPath("Late/Now");
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open", "File/Save", "Late/Now"}));
}

TEST_F(CallbackReentryTest, ThrowingLeavesTheMenusClosedAndUsable) {
  RegisterFile([] { throw std::runtime_error("host failure"); });
  const Row open = Hover("File/Open");
  EXPECT_THROW(desktop().Click(Centre(*open.name)), std::runtime_error);
  EXPECT_FALSE(open.window->Visible());
  EXPECT_EQ(HostLabel("File")->BorderStyle(), Kelmo::BorderStyle::None);
  EXPECT_TRUE(open.window->Enabled()) << "the closing signal completed before the callback";

  ClickPath("File/Quit");
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Open", "File/Quit"}));
}

// A window built with CreateMenuForm belongs to the host, which may drop it as soon as the click
// closes it; the click still reaches the host.
TEST_F(CallbackReentryTest, TheHostDestroyingItsOwnWindowOnTheClosingSignal) {
  RegisterFile(nullptr);
  std::unique_ptr<Kelmo::OrvoMenuForm> own = mgr().CreateMenuForm(HostLabel("File"), false);
  ASSERT_NE(own, nullptr);
  own->EnabledChanged += [&own](Kelmo::Control* sender, const Kelmo::EventArgs&) {
    if (!sender->Enabled()) own.reset();
  };
  own->Show();
  const Row quit = RowIn(*own, "Quit");
  desktop().Click(Centre(*quit.name));
  EXPECT_EQ(own, nullptr);
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Quit"}));

  // The rows went back to no window; showing the menu again lays them out anew.
  ClickPath("File/Save");
  EXPECT_EQ(clicks(), (std::vector<std::string>{"File/Quit", "File/Save"}));
}

}  // namespace

// Registering menus, adding rows, and the editing calls that act on rows by name.
#include <functional>

#include "manager/manager_fixture.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Label;

class RegistryTest : public ManagerTest {};

TEST_F(RegistryTest, SecondRegistrationUnderOneNameIsRefusedAndTheFirstKept) {
  const auto first = Images();
  EXPECT_TRUE(mgr().newMenu("File", first));
  EXPECT_FALSE(mgr().newMenu("File", Images()));
  EXPECT_TRUE(Diagnosed("newMenu: a menu named 'File' is already registered"));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", nullptr));

  // Rows of the surviving menu draw from the first image list.
  EXPECT_EQ(ItemsOf("File").at(0)->GetImageLabel()->ImageList(), first);
}

// A menu is shown through the trimmed text of a label or a submenu row, so a name that keeps
// white space at either end could never be shown: it is refused, and named as it was given.
TEST_F(RegistryTest, NamesWithWhiteSpaceAtEitherEndAreRefused) {
  for (const std::string name : {" Tools ", "Tools\t", "\xC2\xA0Tools", "   "}) {
    EXPECT_FALSE(mgr().newMenu(name, Images())) << name;
    EXPECT_TRUE(Diagnosed("newMenu: the name '" + name + "' begins or ends with white space"))
        << name;
    EXPECT_FALSE(mgr().addMenuItem(name, 0, 1, "Hammer", "", nullptr)) << name;
  }
  EXPECT_TRUE(Diagnosed("register it as 'Tools'"));

  // White space inside a name is part of it, and the trimmed name registers and shows.
  for (const std::string name : {"Tools", "Hand tools"}) {
    ASSERT_TRUE(mgr().newMenu(name, Images())) << name;
    ASSERT_TRUE(mgr().addMenuItem(name, 0, 1, "Hammer", "", nullptr));
    ASSERT_TRUE(mgr().showMenu(HostLabel(" " + name + " "), name)) << name;
    EXPECT_EQ(RowTexts(*dynamic_cast<Kelmo::OrvoMenuForm*>(desktop().VisibleWindows().front())),
              std::vector<std::string>{"Hammer"});
  }
}

TEST_F(RegistryTest, ImageIndicesKeepTheirLow16BitsReadAsSigned) {
  struct Case {
    int given;
    int shown;
  };
  const Case cases[] = {{(1 << 16) + 3, 3}, {-1, -1}, {0xFFFF, -1}, {5, 5}, {(7 << 16) - 1, -1}};
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  for (const Case& c : cases) {
    ASSERT_TRUE(mgr().addMenuItem("File", c.given, 0, "Cmd", "", nullptr)) << c.given;
    ASSERT_TRUE(mgr().addParentMenuItem("File", c.given, 0, "Sub")) << c.given;
  }
  Kelmo::MenuItemList& items = ItemsOf("File");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A command row shows its icon on the left, a submenu row its mark on the right.
    EXPECT_EQ(items[2 * i]->GetImageLabel()->ImageIndex(), cases[i].shown) << cases[i].given;
    EXPECT_EQ(items[2 * i + 1]->GetShortcutLabel()->ImageIndex(), cases[i].shown) << cases[i].given;
  }
}

TEST_F(RegistryTest, SelectedIndexIsNarrowedToo) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, (1 << 16) + 4, "Open", "", nullptr));
  Label* file = HostLabel("File");
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  Kelmo::MenuItemList& items = *InfoOf(*desktop().VisibleWindows().front()).GetCustomMenuItemList();

  desktop().MovePointer(CentreOf(*items[0]->GetNameLabel()));
  EXPECT_EQ(items[0]->GetImageLabel()->ImageIndex(), 4);
}

TEST_F(RegistryTest, IndicesBelowMinusOneAreRefusedAndAddNoRow) {
  struct Case {
    bool submenu;
    int init, sel;
  };
  const Case cases[] = {
      {false, -2, 0}, {false, 0, -2}, {false, 0xFFFE, 0}, {true, -5, 0}, {true, 0, 0x8000}};
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "", nullptr));
  for (const Case& c : cases) {
    const bool added = c.submenu ? mgr().addParentMenuItem("File", c.init, c.sel, "Bad")
                                 : mgr().addMenuItem("File", c.init, c.sel, "Bad", "", nullptr);
    EXPECT_FALSE(added) << c.init << ", " << c.sel;
  }
  EXPECT_EQ(Diagnostics().size(), std::size(cases));
  EXPECT_TRUE(Diagnosed("addMenuItem: image index 65534 reads as -2 in 16 bits"));
  EXPECT_TRUE(Diagnosed("addParentMenuItem: image index 32768 reads as -32768"));
  EXPECT_EQ(ItemsOf("File").size(), 1u);
}

TEST_F(RegistryTest, CallsNamingAnUnregisteredMenuChangeNothing) {
  const auto image = Kelmo::Image::Create(4, 4, Swatch(1));
  struct Case {
    const char* call;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"addMenuItem", [] { return mgr().addMenuItem("Nope", 0, 0, "A", "", nullptr); }},
      {"addParentMenuItem", [] { return mgr().addParentMenuItem("Nope", 0, 0, "A"); }},
      {"addMenuItemsSeparator", [] { return mgr().addMenuItemsSeparator("Nope"); }},
      {"renameMenuItem", [] { return mgr().renameMenuItem("Nope", "A", "B"); }},
      {"enableMenuItem", [] { return mgr().enableMenuItem("Nope", "A", false); }},
      {"enableAllMenuItems", [] { return mgr().enableAllMenuItems("Nope", false); }},
      {"setMenuItemTextColour",
       [] { return mgr().setMenuItemTextColour("Nope", "A", Kelmo::Color::FromRgb(255, 0, 0)); }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.run()) << c.call;
    EXPECT_TRUE(
        Diagnosed(std::string(c.call) + ": menu 'Nope' is not registered; call newMenu first"))
        << c.call;
  }
  // A menu's backgrounds may be set under any name; an unknown one is only reported.
  EXPECT_TRUE(mgr().setMenuBackground("Nope", image, Kelmo::ImageLayout::Tile, image,
                                      Kelmo::ImageLayout::Tile));
  EXPECT_TRUE(Diagnosed("setMenuBackground: menu 'Nope' is not registered"));

  // Nothing was registered or stored under the name on the way.
  ASSERT_TRUE(mgr().newMenu("Nope", Images()));
  EXPECT_TRUE(ItemsOf("Nope").empty());
  ASSERT_TRUE(mgr().showMenu(HostLabel("Nope"), "Nope"));
  auto* shown = dynamic_cast<Kelmo::OrvoMenuForm*>(desktop().VisibleWindows().front());
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->GetTextPanel()->BackgroundImage(), image);
}

TEST_F(RegistryTest, RenameAndEnableActOnEveryMatchColourOnTheFirstOnly) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", nullptr));
  ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+P", nullptr));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Quit", "", nullptr));
  Kelmo::MenuItemList& items = ItemsOf("File");
  Kelmo::CustomMenuItem& first = *items[0];
  Kelmo::CustomMenuItem& second = *items[2];
  Kelmo::CustomMenuItem& quit = *items[3];
  const Kelmo::Color red = Kelmo::Color::FromRgb(200, 0, 0);

  ASSERT_TRUE(mgr().setMenuItemTextColour("File", "Open", red));
  EXPECT_EQ(first.GetNameLabel()->ForeColor(), red);
  EXPECT_EQ(first.GetShortcutLabel()->ForeColor(), red);
  EXPECT_NE(second.GetNameLabel()->ForeColor(), red);
  EXPECT_NE(second.GetShortcutLabel()->ForeColor(), red);

  ASSERT_TRUE(mgr().enableMenuItem("File", "Open", false));
  for (Kelmo::CustomMenuItem* row : {&first, &second})
    for (Label* cell : {row->GetImageLabel(), row->GetNameLabel(), row->GetShortcutLabel()})
      EXPECT_FALSE(cell->Enabled());
  EXPECT_TRUE(quit.GetNameLabel()->Enabled());

  ASSERT_TRUE(mgr().renameMenuItem("File", "Open", "Load"));
  EXPECT_EQ(first.GetNameLabel()->Text(), "Load");
  EXPECT_EQ(second.GetNameLabel()->Text(), "Load");
  EXPECT_EQ(quit.GetNameLabel()->Text(), "  Quit");

  // A name that matches nothing is not a mistake: nothing changes and nothing is reported.
  EXPECT_TRUE(mgr().renameMenuItem("File", "Open", "Again"));
  EXPECT_EQ(first.GetNameLabel()->Text(), "Load");
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(RegistryTest, EnableAllMenuItemsReachesEveryRowAndLeavesSeparators) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "", nullptr));
  ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
  ASSERT_TRUE(mgr().addParentMenuItem("File", 2, 3, "Recent"));
  Kelmo::MenuItemList& items = ItemsOf("File");

  ASSERT_TRUE(mgr().enableAllMenuItems("File", false));
  for (std::size_t i : {0u, 2u})
    for (Label* cell :
         {items[i]->GetImageLabel(), items[i]->GetNameLabel(), items[i]->GetShortcutLabel()})
      EXPECT_FALSE(cell->Enabled());
  EXPECT_TRUE(items[1]->GetLineLabel()->Enabled());

  ASSERT_TRUE(mgr().enableAllMenuItems("File", true));
  EXPECT_TRUE(items[2]->GetShortcutLabel()->Enabled());
}

// Enabling raises EnabledChanged on each label; a host handler that adds entries to the same
// menu grows the list under the walk, which must neither read freed memory nor skip a row.
TEST_F(RegistryTest, EnablingSurvivesHandlersThatAddEntriesToTheSameMenu) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "", nullptr));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "", nullptr));
  Kelmo::MenuItemList& items = ItemsOf("File");
  items[0]->GetNameLabel()->EnabledChanged += [](Kelmo::Control*, const Kelmo::EventArgs&) {
    for (int i = 0; i < 16; ++i) mgr().addMenuItem("File", 0, 1, "Later", "", nullptr);
  };

  ASSERT_TRUE(mgr().enableMenuItem("File", "Open", false));
  EXPECT_FALSE(items[1]->GetNameLabel()->Enabled());
  ASSERT_TRUE(mgr().enableAllMenuItems("File", true));
  for (const auto& item : items) EXPECT_TRUE(item->GetNameLabel()->Enabled());
}

TEST_F(RegistryTest, LookUpsIgnoreSurroundingUnicodeWhiteSpace) {
  struct Case {
    const char* added;
    const char* looked_up;
  };
  const Case cases[] = {
      {"  Open  ", "Open"},
      {"\u00A0Save\u3000", "Save"},  // no-break space, ideographic space
      {"\tQuit\r\n", "Quit"},
      {"\u2003Print\u205F", "Print"},  // em space, medium mathematical space
      {"Save As", "Save As"},          // inner spaces stay
  };
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  for (const Case& c : cases) ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, c.added, "", nullptr));
  Kelmo::MenuItemList& items = ItemsOf("File");

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(mgr().enableMenuItem("File", cases[i].looked_up, false));
    EXPECT_FALSE(items[i]->GetNameLabel()->Enabled()) << cases[i].looked_up;
    // The untrimmed form is not a name the row answers to.
    if (std::string(cases[i].added) == cases[i].looked_up) continue;
    ASSERT_TRUE(mgr().renameMenuItem("File", cases[i].added, "x"));
    EXPECT_EQ(items[i]->GetNameLabel()->Text(), std::string("  ") + cases[i].added);
  }
}

TEST_F(RegistryTest, RenamedRowShowsTheNewNameExactlyAndReportsTheOldOne) {
  ASSERT_TRUE(mgr().newMenu("File", Images()));
  ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", Recorder()));
  ASSERT_TRUE(mgr().renameMenuItem("File", "Open", "Load"));

  ASSERT_TRUE(mgr().showMenu(HostLabel("File"), "File"));
  Kelmo::MenuItemList& items = *InfoOf(*desktop().VisibleWindows().front()).GetCustomMenuItemList();
  Label* name = items[0]->GetNameLabel();
  EXPECT_EQ(name->Text(), "Load");
  EXPECT_EQ(std::any_cast<std::string>(name->Tag()), "Open");

  // Later look-ups know it by its new name only.
  ASSERT_TRUE(mgr().setMenuItemTextColour("File", "Open", Kelmo::Color::FromRgb(1, 2, 3)));
  EXPECT_NE(name->ForeColor(), Kelmo::Color::FromRgb(1, 2, 3));
  ASSERT_TRUE(mgr().setMenuItemTextColour("File", "Load", Kelmo::Color::FromRgb(1, 2, 3)));
  EXPECT_EQ(name->ForeColor(), Kelmo::Color::FromRgb(1, 2, 3));

  desktop().Click(CentreOf(*name));
  EXPECT_EQ(clicks(), std::vector<std::string>{"File/Open"});
}

}  // namespace
}  // namespace KelmoTest

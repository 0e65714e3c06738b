// Long random pointer sessions over real menus, with host callbacks that edit and reshow menus
// and destroy the host's own labels. Nothing may crash or touch freed memory (the sanitizers watch
// every step), and afterwards the menus must still work as on the first day.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace KelmoTest {
namespace {

using Kelmo::Point;

class PointerStormTest : public KelmoTest, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  static Kelmo::OrvoMenuManager& mgr() { return Kelmo::OrvoMenuManager::getInstance(); }

  void SetUp() override {
    KelmoTest::SetUp();
    m_random.seed(GetParam());
    m_host.SetBounds({0, 0, 400, 30});
    m_host.Show();
    auto icons = std::make_shared<Kelmo::ImageList>();
    for (int i = 0; i < 4; ++i)
      icons->Add(Kelmo::Image::Create(16, 16, Kelmo::Color::FromRgb(60 * i, 200 - 40 * i, 90)));
    for (const char* menu : {"File", "Recent", "Older", "Edit", "Context"})
      ASSERT_TRUE(mgr().newMenu(menu, icons));
    const auto act = [this](const std::string& menu, const std::string& item) {
      OnClick(menu, item);
    };
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Open", "Ctrl+O", act));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Save", "Ctrl+S", act));
    ASSERT_TRUE(mgr().addMenuItemsSeparator("File"));
    ASSERT_TRUE(mgr().addParentMenuItem("File", 2, 3, "Recent"));
    ASSERT_TRUE(mgr().addMenuItem("File", 0, 1, "Exit", "Alt+F4", act));
    ASSERT_TRUE(mgr().addMenuItem("Recent", 0, 1, "a.txt", "", act));
    ASSERT_TRUE(mgr().addParentMenuItem("Recent", 2, 3, "Older"));
    ASSERT_TRUE(mgr().addMenuItem("Older", 0, 1, "b.txt", "", act));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Undo", "Ctrl+Z", act));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Redo", "Ctrl+Y", act));
    ASSERT_TRUE(mgr().addMenuItemsSeparator("Edit"));
    ASSERT_TRUE(mgr().addMenuItem("Edit", 0, 1, "Paste", "Ctrl+V", act));
    ASSERT_TRUE(mgr().addMenuItem("Context", 0, 1, "Copy", "", act));
    ASSERT_TRUE(mgr().addParentMenuItem("Context", 2, 3, "Recent"));
    MakeLabel("File", 0);
    MakeLabel("Edit", 1);
  }

  // A host label that shows its menu when clicked, as an application's menu bar does.
  Kelmo::Label* MakeLabel(const std::string& menu, int slot) {
    auto label = std::make_unique<Kelmo::Label>();
    label->SetText(menu);
    label->SetBounds({10 + 70 * slot, 5, 60, 20});
    Kelmo::Label* raw = label.get();
    label->Click +=
        [raw, menu](Kelmo::Control*, const Kelmo::EventArgs&) { mgr().showMenu(raw, menu); };
    m_host.Controls().Add(raw);
    m_labels.push_back(std::move(label));
    return raw;
  }

  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

  // Mostly where a person's pointer would be: on and around open menus (their edges included)
  // and on the menu bar; sometimes anywhere.
  Point NextPoint() {
    const std::vector<Kelmo::Form*> windows = desktop().VisibleWindows();
    const int choice = Pick(10);
    if (choice < 6 && !windows.empty()) {
      const Kelmo::Rectangle r =
          windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))]->Bounds();
      return {r.X - 3 + Pick(r.Width + 6), r.Y - 3 + Pick(r.Height + 6)};
    }
    if (choice < 8) return {Pick(220), Pick(30)};
    return {Pick(700), Pick(320)};
  }

  // What a busy host might do from a click callback.
  void OnClick(const std::string& menu, const std::string& item) {
    m_clicks.push_back(menu + "/" + item);
    if (!m_storming) return;
    switch (Pick(8)) {
      case 0:
        mgr().showMenu(Point{Pick(300), 40 + Pick(200)}, "Context");
        break;
      case 1:
        mgr().renameMenuItem(menu, item, item);  // names keep their Tag; this only re-texts
        break;
      case 2:
        mgr().enableMenuItem("Edit", "Redo", Pick(2) == 0);
        break;
      case 3:
        mgr().addMenuItem("Edit", 0, 1, "Extra", "", nullptr);
        break;
      case 4:
        if (!m_labels.empty()) {
          // The host rebuilds its menu bar: the old label goes, a new one takes its place.
          const std::string text = m_labels.front()->Text();
          m_labels.erase(m_labels.begin());
          MakeLabel(text, Pick(3));
        }
        break;
      case 5:
        mgr().showMenu(m_labels.back().get(), m_labels.back()->Text());
        break;
      default:
        break;
    }
  }

  std::mt19937 m_random;
  Kelmo::Form m_host;  // declared before the labels, which leave it as they go
  std::vector<std::unique_ptr<Kelmo::Label>> m_labels;
  std::vector<std::string> m_clicks;
  bool m_storming = true;  // callbacks act only during the storm, not in the final check
};

TEST_P(PointerStormTest, RandomSessionsLeaveTheMenusWorking) {
  for (int step = 0; step < 4000; ++step) {
    const Point at = NextPoint();
    switch (Pick(10)) {
      case 0:
      case 1:
        desktop().Click(at);
        break;
      case 2:
        desktop().AdvanceTime(Pick(2500));
        break;
      case 3:
        desktop().PointerLeave();
        break;
      default:
        desktop().MovePointer(at);
        break;
    }
    if (step % 500 == 0) desktop().GrabScreen();
  }

  // Whatever happened, a fresh label still opens File, and its first row still answers.
  desktop().MovePointer({699, 319});
  desktop().AdvanceTime(5000);
  m_storming = false;
  Kelmo::Label* file = MakeLabel("File", 4);
  m_clicks.clear();
  ASSERT_TRUE(mgr().showMenu(file, "File"));
  Kelmo::Form* window = desktop().VisibleWindows().front();
  ASSERT_TRUE(window->Visible());
  const Point open_row{window->Left() + 28 + 40, window->Top() + 1 + 10};
  desktop().MovePointer(open_row);
  desktop().Click(open_row);
  ASSERT_FALSE(m_clicks.empty());
  EXPECT_EQ(m_clicks.front(), "File/Open");
  EXPECT_FALSE(window->Visible());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PointerStormTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace KelmoTest

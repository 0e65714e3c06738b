// The window's 2-second auto-hide: when it starts, what stops it, and the closing signal it sends.
#include <cstdint>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::OrvoMenuForm;
using Kelmo::Point;

// A menu window at (100, 100) whose closing signals are recorded as the Enabled values seen.
class AutoHideTest : public KelmoTest::KelmoTest {
 protected:
  void SetUp() override {
    KelmoTest::SetUp();
    form.SetLocation({100, 100});
    form.EnabledChanged += [this](Kelmo::Control* sender, const Kelmo::EventArgs&) {
      enabled_seen.push_back(sender->Enabled());
    };
  }

  // A screen point in the middle of the text column, away from every edge band.
  Point TextMiddle() { return form.GetTextPanel()->PointToScreen({80, 80}); }
  static constexpr Point OUTSIDE{900, 700};

  OrvoMenuForm form;
  std::vector<bool> enabled_seen;
};

TEST_F(AutoHideTest, HidesTwoSecondsAfterActivationWithOneClosingSignal) {
  form.Show();
  desktop().AdvanceTime(1999);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(enabled_seen.empty());

  desktop().AdvanceTime(1);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(enabled_seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(form.Enabled());

  // The timer stopped itself: no further signals.
  desktop().AdvanceTime(10000);
  EXPECT_EQ(enabled_seen.size(), 2u);
}

// Each showing counts 2 seconds of its own, and hiding ends the count: no window ever hides by
// the count of an earlier showing.
struct ShowingCase {
  const char* name;
  int hide_at;          // ms from the first Show; -1: never hidden by the host
  int show_again;       // ms from the first Show; -1: not shown again
  int hides_by_itself;  // ms from the first Show when its timer hides it; -1: never
};

constexpr ShowingCase SHOWINGS[] = {
    {"ShownAgainAfterHidingCountsAnew", 500, 1500, 3500},
    {"HiddenBeforeItsTickStaysQuiet", 500, -1, -1},
    {"ShownAgainJustBeforeTheOldDeadline", 1999, 1999, 3999},
    {"ShownWhileVisibleOnlyComesToTheFront", -1, 1500, 2000},
};

TEST_F(AutoHideTest, EachShowingCountsAnew) {
  for (const ShowingCase& c : SHOWINGS) {
    SCOPED_TRACE(c.name);
    OrvoMenuForm shown;
    std::vector<bool> seen;
    shown.EnabledChanged += [&seen](Kelmo::Control* sender, const Kelmo::EventArgs&) {
      seen.push_back(sender->Enabled());
    };
    const std::int64_t start = desktop().NowMs();
    const auto at = [&](int ms) { desktop().AdvanceTime(start + ms - desktop().NowMs()); };
    shown.Show();
    if (c.hide_at >= 0) {
      at(c.hide_at);
      shown.Hide();
    }
    if (c.show_again >= 0) {
      at(c.show_again);
      shown.Show();
    }
    if (c.hides_by_itself < 0) {
      at(10000);
      EXPECT_TRUE(seen.empty()) << "no closing signal from a window hidden before its tick";
      continue;
    }
    at(c.hides_by_itself - 1);
    EXPECT_TRUE(shown.Visible());
    at(c.hides_by_itself);
    EXPECT_FALSE(shown.Visible());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  }
}

TEST_F(AutoHideTest, EnteringStopsTheTimerUntilTheNextActivation) {
  form.Show();
  desktop().AdvanceTime(1000);
  desktop().MovePointer(TextMiddle());
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(form.Visible());

  // Leaving from the middle of a column closes nothing and does not restart the count.
  desktop().MovePointer(OUTSIDE);
  desktop().AdvanceTime(5000);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(enabled_seen.empty());

  form.Hide();
  form.Show();
  desktop().AdvanceTime(1999);
  EXPECT_TRUE(form.Visible());
  desktop().AdvanceTime(1);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(enabled_seen, (std::vector<bool>{false, true}));
}

TEST_F(AutoHideTest, EnteringTheIconColumnStopsTheTimerToo) {
  form.Show();
  desktop().MovePointer(form.GetImagesPanel()->PointToScreen({14, 80}));
  desktop().AdvanceTime(3000);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(enabled_seen.empty());
}

TEST_F(AutoHideTest, DisableTimerStopsTheCount) {
  form.Show();
  form.DisableTimer();
  desktop().AdvanceTime(3000);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(enabled_seen.empty());
}

// A host owns the windows it builds and may drop one as soon as it is told the menu closed.
TEST_F(AutoHideTest, AListenerMayDestroyTheWindowOnTheClosingSignal) {
  auto owned = std::make_unique<OrvoMenuForm>();
  int signals = 0;
  owned->EnabledChanged += [&](Kelmo::Control*, const Kelmo::EventArgs&) {
    ++signals;
    owned.reset();
  };
  owned->Show();
  desktop().AdvanceTime(2000);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(signals, 1);
  desktop().AdvanceTime(5000);
  EXPECT_EQ(signals, 1);
}

}  // namespace

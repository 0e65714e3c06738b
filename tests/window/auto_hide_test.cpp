// The window's 2-second auto-hide: when it starts, what stops it, and the closing signal it sends.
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

TEST_F(AutoHideTest, ShowingAgainBeforeTheTickKeepsTheFirstCount) {
  form.Show();
  desktop().AdvanceTime(1500);
  form.Hide();
  form.Show();
  desktop().AdvanceTime(499);
  EXPECT_TRUE(form.Visible());
  desktop().AdvanceTime(1);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(enabled_seen, (std::vector<bool>{false, true}));
}

TEST_F(AutoHideTest, AWindowHiddenBeforeItsTickStillSendsTheClosingSignal) {
  form.Show();
  desktop().AdvanceTime(500);
  form.Hide();
  desktop().AdvanceTime(1500);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(enabled_seen, (std::vector<bool>{false, true}));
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

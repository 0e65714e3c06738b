// Timers on the desktop clock: start, restart, stop, repetition, ordering, and timers that are
// started or destroyed by tick handlers.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "toolkit/desktop_state.hpp"

namespace {

using Lines = std::vector<std::string>;

class TimerTest : public KelmoTest::KelmoTest {
 protected:
  // Logs each tick of `t` as "name@time", reading the clock inside the handler.
  void Watch(Kelmo::Timer& t, const std::string& name) {
    t.Tick += [this, name](Kelmo::Timer*, const Kelmo::EventArgs&) {
      ticks.push_back(name + "@" + std::to_string(desktop().NowMs() - start));
    };
  }
  Lines Take() {
    Lines taken;
    taken.swap(ticks);
    return taken;
  }
  // The clock carries over between tests run in one process; times are logged from here.
  std::int64_t start = Kelmo::Desktop::Current().NowMs();
  Lines ticks;
};

TEST_F(TimerTest, StartingAStoppedTimerWaitsAFullInterval) {
  Kelmo::Timer timer;
  EXPECT_EQ(timer.Interval(), 100);
  EXPECT_FALSE(timer.Enabled());
  Watch(timer, "T");
  timer.Start();
  desktop().AdvanceTime(99);
  EXPECT_EQ(Take(), Lines{});
  desktop().AdvanceTime(1);
  EXPECT_EQ(Take(), Lines{"T@100"});
}

TEST_F(TimerTest, TicksRepeatAndTheClockEndsAtTheTarget) {
  Kelmo::Timer timer;
  Watch(timer, "T");
  timer.SetEnabled(true);
  desktop().AdvanceTime(350);
  EXPECT_EQ(Take(), (Lines{"T@100", "T@200", "T@300"}));
  EXPECT_EQ(desktop().NowMs() - start, 350);
}

TEST_F(TimerTest, StartingARunningTimerKeepsItsCount) {
  Kelmo::Timer timer;
  Watch(timer, "T");
  timer.Start();
  desktop().AdvanceTime(60);
  timer.Start();
  timer.SetEnabled(true);
  desktop().AdvanceTime(40);
  EXPECT_EQ(Take(), Lines{"T@100"});
}

TEST_F(TimerTest, StoppingStopsAndRestartingCountsAFullIntervalAgain) {
  Kelmo::Timer timer;
  Watch(timer, "T");
  timer.Start();
  desktop().AdvanceTime(60);
  timer.Stop();
  EXPECT_FALSE(timer.Enabled());
  desktop().AdvanceTime(100);
  EXPECT_EQ(Take(), Lines{});
  timer.Start();  // at 160
  desktop().AdvanceTime(100);
  EXPECT_EQ(Take(), Lines{"T@260"});
}

TEST_F(TimerTest, TicksFireInTimeOrderAndTiesByStartOrder) {
  Kelmo::Timer slow, fast;
  slow.SetInterval(30);
  fast.SetInterval(20);
  Watch(slow, "S");
  Watch(fast, "F");
  slow.Start();
  fast.Start();
  desktop().AdvanceTime(60);
  EXPECT_EQ(Take(), (Lines{"F@20", "S@30", "F@40", "S@60", "F@60"}));
}

TEST_F(TimerTest, TimerStartedByAHandlerTicksWithinTheSameAdvance) {
  Kelmo::Timer first, late;
  late.SetInterval(50);
  Watch(first, "A");
  Watch(late, "C");
  first.Tick += [&late](Kelmo::Timer*, const Kelmo::EventArgs&) { late.Start(); };
  first.Start();
  desktop().AdvanceTime(200);
  // C starts at 100; at 200 both are due and A, started first, goes first.
  EXPECT_EQ(Take(), (Lines{"A@100", "C@150", "A@200", "C@200"}));
}

TEST_F(TimerTest, StoppingInsideItsOwnTickEndsTheRepetition) {
  Kelmo::Timer timer;
  Watch(timer, "T");
  timer.Tick += [](Kelmo::Timer* t, const Kelmo::EventArgs&) { t->Stop(); };
  timer.Start();
  desktop().AdvanceTime(1000);
  EXPECT_EQ(Take(), Lines{"T@100"});
}

TEST_F(TimerTest, TimerDestroyedInsideItsOwnTick) {
  auto timer = std::make_unique<Kelmo::Timer>();
  Watch(*timer, "T");
  timer->Tick += [&timer](Kelmo::Timer*, const Kelmo::EventArgs&) { timer.reset(); };
  timer->Tick += [this](Kelmo::Timer*, const Kelmo::EventArgs&) { ticks.push_back("late"); };
  timer->Start();
  desktop().AdvanceTime(1000);
  // The handler attached after the destroying one belongs to the destroyed timer: skipped.
  EXPECT_EQ(Take(), Lines{"T@100"});
}

TEST_F(TimerTest, TimerDestroyedByAnotherTimersTickNeverTicks) {
  Kelmo::Timer killer;
  auto victim = std::make_unique<Kelmo::Timer>();
  Watch(killer, "K");
  Watch(*victim, "V");
  killer.Tick += [&victim](Kelmo::Timer*, const Kelmo::EventArgs&) { victim.reset(); };
  killer.Start();
  victim->Start();  // due at the same time, after the killer
  desktop().AdvanceTime(250);
  EXPECT_EQ(Take(), (Lines{"K@100", "K@200"}));
}

TEST_F(TimerTest, NewIntervalAppliesFromTheNextTick) {
  Kelmo::Timer timer;
  Watch(timer, "T");
  timer.Start();
  desktop().AdvanceTime(50);
  timer.SetInterval(30);
  desktop().AdvanceTime(100);
  EXPECT_EQ(Take(), (Lines{"T@100", "T@130"}));
}

// A display backend sleeps until the next tick: the earliest due time of the running timers,
// whichever started first, and none at all while every timer is stopped.
TEST_F(TimerTest, TheNextTickIsTheEarliestRunningTimersDueTime) {
  const auto next = [this]() -> std::optional<std::int64_t> {
    const std::optional<std::int64_t> due = desktop().Internal().NextTickMs();
    if (!due) return std::nullopt;
    return *due - start;
  };
  Kelmo::Timer slow, fast;
  slow.SetInterval(300);
  fast.SetInterval(50);
  EXPECT_EQ(next(), std::nullopt);
  slow.Start();
  EXPECT_EQ(next(), 300);
  desktop().AdvanceTime(20);
  fast.Start();
  EXPECT_EQ(next(), 70);
  desktop().AdvanceTime(60);  // fast ticked at 70
  EXPECT_EQ(next(), 120);
  fast.Stop();
  EXPECT_EQ(next(), 300);
  slow.Stop();
  EXPECT_EQ(next(), std::nullopt);
}

TEST_F(TimerTest, IntervalBelowOneIsRefused) {
  Kelmo::Timer timer;
  timer.SetInterval(250);
  for (int bad : {0, -5}) {
    timer.SetInterval(bad);
    EXPECT_EQ(timer.Interval(), 250);
  }
  EXPECT_EQ(Diagnostics().size(), 2u);
  EXPECT_TRUE(Diagnosed("SetInterval"));
}

TEST_F(TimerTest, ClockDoesNotMoveBackward) {
  desktop().AdvanceTime(10);
  const auto now = desktop().NowMs();
  desktop().AdvanceTime(-5);
  EXPECT_EQ(desktop().NowMs(), now);
  EXPECT_TRUE(Diagnosed("AdvanceTime"));
}

// The clock's range is finite: an advance past its end is refused rather than wrapping round, and
// a timer with the longest interval still ticks on time right up to the end.
TEST_F(TimerTest, TheClockRefusesToPassItsEndAndTimersTickUpToIt) {
  const std::int64_t half = INT64_MAX / 2 + 1;
  desktop().AdvanceTime(half);
  const std::int64_t now = desktop().NowMs();
  desktop().AdvanceTime(half);
  EXPECT_EQ(desktop().NowMs(), now);
  EXPECT_TRUE(Diagnosed("AdvanceTime: "));

  Kelmo::Timer timer;
  timer.SetInterval(INT_MAX);
  Watch(timer, "T");
  desktop().AdvanceTime(INT64_MAX - INT_MAX - INT_MAX - now);
  start = desktop().NowMs();
  timer.Start();
  desktop().AdvanceTime(INT_MAX);
  EXPECT_EQ(Take(), Lines{"T@2147483647"});
  EXPECT_EQ(Diagnostics().size(), 1u);
}

}  // namespace

// The widget tree: borrowed children, moving between containers, refused additions, destruction,
// visibility through ancestors and property-change events.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

class TreeTest : public KelmoTest::KelmoTest {};

// Copies the container's children in their iteration order, so a test can compare the whole order
// with one EXPECT_EQ; later changes to the tree do not alter the copy.
std::vector<Kelmo::Control*> Children(const Kelmo::Control& c) {
  return {c.Controls().begin(), c.Controls().end()};
}

TEST_F(TreeTest, AddingTakesTheChildOutOfItsFormerContainer) {
  Kelmo::Panel first, second;
  Kelmo::Label a, b;
  first.Controls().Add(&a);
  first.Controls().Add(&b);
  // The child is in first, so the add must first take it out of there; first is left with b alone.
  second.Controls().Add(&a);
  EXPECT_EQ(Children(first), std::vector<Kelmo::Control*>{&b});
  EXPECT_EQ(Children(second), std::vector<Kelmo::Control*>{&a});
  EXPECT_EQ(a.Parent(), &second);

  // Adding a child again moves it to the back of its siblings.
  second.Controls().Add(&b);
  // a is already in second, so this add moves it behind b and the order becomes {b, a}.
  second.Controls().Add(&a);
  EXPECT_EQ(Children(second), (std::vector<Kelmo::Control*>{&b, &a}));
  EXPECT_EQ(second.Controls().At(1), &a);
  // An index past the last child gives nullptr rather than failing.
  EXPECT_EQ(second.Controls().At(2), nullptr);
  EXPECT_TRUE(second.Controls().Contains(&a));

  // Clearing detaches every child, so each Parent is nullptr, but the labels themselves live on as
  // the test's own objects.
  second.Controls().Clear();
  EXPECT_EQ(second.Controls().Count(), 0);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
}

TEST_F(TreeTest, AdditionsThatWouldBreakTheTreeAreRefused) {
  Kelmo::Form window;
  Kelmo::Panel outer, inner;
  window.Controls().Add(&outer);
  outer.Controls().Add(&inner);

  struct Refusal {
    const char* what;
    Kelmo::Control* child;
  };
  // The four additions are refused: null, a top-level window, the container into itself, and an
  // ancestor, which would make a cycle.
  for (const Refusal& r :
       {Refusal{"nullptr", nullptr}, Refusal{"a window", &window},
        Refusal{"the container itself", &inner}, Refusal{"an ancestor", &outer}}) {
    SCOPED_TRACE(r.what);
    // Read afresh for each case, since diagnostics pile up across the loop; each refusal must add
    // exactly one and leave inner empty.
    const auto before = Diagnostics().size();
    inner.Controls().Add(r.child);
    EXPECT_EQ(Diagnostics().size(), before + 1);
    EXPECT_EQ(inner.Controls().Count(), 0);
  }
  // The refusals leave the links that were already there unchanged.
  EXPECT_EQ(inner.Parent(), &outer);
  EXPECT_EQ(outer.Parent(), &window);
  EXPECT_EQ(window.Parent(), nullptr);
}

TEST_F(TreeTest, DestroyedChildRaisesDisposedAndLeavesItsContainer) {
  Kelmo::Panel panel;
  Kelmo::Label stays;
  auto goes = std::make_unique<Kelmo::Label>();
  panel.Controls().Add(goes.get());
  panel.Controls().Add(&stays);
  std::vector<Kelmo::Control*> disposed;
  goes->Disposed +=
      [&disposed](Kelmo::Control* sender, const Kelmo::EventArgs&) { disposed.push_back(sender); };
  // Kept before the reset, because goes.get() is null afterwards; it is only compared, never
  // dereferenced.
  Kelmo::Control* const identity = goes.get();
  goes.reset();
  EXPECT_EQ(disposed, std::vector<Kelmo::Control*>{identity});
  EXPECT_EQ(Children(panel), std::vector<Kelmo::Control*>{&stays});
}

TEST_F(TreeTest, DestroyedContainerOrphansItsChildren) {
  Kelmo::Label label;
  {
    Kelmo::Form window;
    Kelmo::Panel panel;
    window.Controls().Add(&panel);
    panel.Controls().Add(&label);
    // Leaving the scope destroys panel and then window, in reverse order of declaration;
    // afterwards the label must have no parent and no top level, and still be adoptable.
    EXPECT_EQ(label.TopLevelControl(), &window);
  }
  EXPECT_EQ(label.Parent(), nullptr);
  EXPECT_EQ(label.TopLevelControl(), nullptr);
  Kelmo::Panel adopter;
  adopter.Controls().Add(&label);
  EXPECT_EQ(label.Parent(), &adopter);
}

// ParentChanged comes after the move, with the tree as it now is: on joining, on leaving, and on
// being orphaned, where a handler may destroy a sibling that has not been told yet.
TEST_F(TreeTest, ParentChangedFollowsEveryMove) {
  Kelmo::Panel first, second;
  Kelmo::Label label;
  std::vector<Kelmo::Control*> parents;
  label.ParentChanged += [&parents](Kelmo::Control* sender, const Kelmo::EventArgs&) {
    parents.push_back(sender->Parent());
  };
  first.Controls().Add(&label);
  second.Controls().Add(&label);
  second.Controls().Remove(&label);
  // Three calls give four events: joining first, then the move to second reports leaving first
  // (nullptr) and joining second, then Remove reports nullptr.
  EXPECT_EQ(parents, (std::vector<Kelmo::Control*>{&first, nullptr, &second, nullptr}));

  auto container = std::make_unique<Kelmo::Panel>();
  auto sibling = std::make_unique<Kelmo::Label>();
  auto destroyer = std::make_unique<Kelmo::Label>();
  container->Controls().Add(sibling.get());
  container->Controls().Add(&label);
  container->Controls().Add(destroyer.get());
  parents.clear();
  int told = 0;
  // told counts the runs of the destroyer's and the sibling's handlers, so a count of 1 means the
  // sibling's handler never ran once the sibling was destroyed.
  destroyer->ParentChanged += [&](Kelmo::Control*, const Kelmo::EventArgs&) {
    ++told;
    sibling.reset();
  };
  sibling->ParentChanged += [&told](Kelmo::Control*, const Kelmo::EventArgs&) { ++told; };
  // Attached after the recording handler, so parents still gets its nullptr; its exception must be
  // reported as a diagnostic, not thrown out of the container's destruction.
  label.ParentChanged +=
      [](Kelmo::Control*, const Kelmo::EventArgs&) { throw std::runtime_error("moved badly"); };
  container.reset();
  EXPECT_EQ(told, 1) << "the sibling went before its turn";
  EXPECT_EQ(parents, std::vector<Kelmo::Control*>{nullptr});
  EXPECT_TRUE(
      Diagnosed("ParentChanged: a handler threw while a control was destroyed (moved badly)"));
  EXPECT_EQ(label.Parent(), nullptr);
}

TEST_F(TreeTest, ThrowingDisposedHandlerIsReportedNotFatal) {
  auto label = std::make_unique<Kelmo::Label>();
  label->Disposed +=
      [](Kelmo::Control*, const Kelmo::EventArgs&) { throw std::runtime_error("cleanup failed"); };
  // The exception must not escape destruction; it becomes a diagnostic that carries its message.
  label.reset();
  EXPECT_TRUE(Diagnosed("cleanup failed"));
}

TEST_F(TreeTest, VisibleIsFalseUnderAHiddenAncestor) {
  Kelmo::Form window;
  Kelmo::Panel panel;
  Kelmo::Label label;
  window.Controls().Add(&panel);
  panel.Controls().Add(&label);
  // Visible follows the ancestors, so the label counts as hidden while its window is.
  EXPECT_FALSE(label.Visible());  // windows start hidden
  window.Show();
  EXPECT_TRUE(label.Visible());
  // Hiding the middle panel is enough to hide the label.
  panel.SetVisible(false);
  EXPECT_FALSE(label.Visible());
}

TEST_F(TreeTest, ChangeEventsAreRaisedInsideTheSetterOnlyOnChange) {
  Kelmo::Panel panel;
  std::vector<std::string> seen;
  panel.EnabledChanged += [&seen](Kelmo::Control* sender, const Kelmo::EventArgs&) {
    seen.push_back(sender->Enabled() ? "enabled" : "disabled");
  };
  panel.TabIndexChanged += [&seen](Kelmo::Control* sender, const Kelmo::EventArgs&) {
    seen.push_back("tab " + std::to_string(sender->TabIndex()));
  };

  // A setter pair that signals by flipping a value and flipping it straight back.
  panel.SetEnabled(false);
  // Lands between the two events, which shows that "disabled" was recorded inside the first
  // SetEnabled call, before it returned.
  seen.push_back("between");
  panel.SetEnabled(true);
  // Repeating a value already set raises nothing, and neither does the second SetTabIndex(2).
  panel.SetEnabled(true);
  panel.SetTabIndex(2);
  panel.SetTabIndex(2);
  panel.SetTabIndex(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"disabled", "between", "enabled", "tab 2", "tab 1"}));
}

TEST_F(TreeTest, WidgetsMayOutliveMain) {
  // Destroyed during static destruction, after main returns; the process must exit cleanly.
  static Kelmo::Form window;
  // Static locals are built on the first run of this test and live until the process exits, with
  // the timer still running.
  static Kelmo::Label label;
  static Kelmo::Timer timer;
  window.Controls().Add(&label);
  window.Show();
  timer.Start();
  // The shown window and its label must cover screen point (1, 1) for the label to be hovered.
  desktop().MovePointer({1, 1});
  EXPECT_EQ(desktop().Hovered(), &label);
  // Out of the way of later tests that share this process.
  window.Hide();
  desktop().PointerLeave();
}

}  // namespace

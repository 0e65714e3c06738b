// Windows: created hidden, shown and activated, window order, minimum size, placement.
#include <memory>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Windows = std::vector<Kelmo::Form*>;

class FormTest : public KelmoTest::KelmoTest {
 protected:
  // Counts Activated of `f`.
  void CountActivations(Kelmo::Form& f) {
    // The handler captures the fixture, so the count stays valid only while the fixture is alive,
    // which holds for forms that are local to each test.
    f.Activated += [this](Kelmo::Control*, const Kelmo::EventArgs&) { ++activations; };
  }
  int activations = 0;
};

TEST_F(FormTest, ShowActivatesOnlyAHiddenWindow) {
  Kelmo::Form form;
  CountActivations(form);
  EXPECT_FALSE(form.Visible());
  // A new form starts out hidden and is not in the desktop's visible list.
  EXPECT_EQ(desktop().VisibleWindows(), Windows{});

  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(activations, 1);
  form.Show();
  // Showing a form that is already visible does not activate it again.
  EXPECT_EQ(activations, 1);

  form.Hide();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(desktop().VisibleWindows(), Windows{});
  form.Show();
  // Hiding it and showing it again counts as a second activation.
  EXPECT_EQ(activations, 2);
}

TEST_F(FormTest, SetVisibleBehavesLikeShowAndHide) {
  Kelmo::Form back, front;
  CountActivations(back);
  back.SetVisible(true);
  front.SetVisible(true);
  EXPECT_EQ(activations, 1);
  // Visible windows are listed front-most first.
  EXPECT_EQ(desktop().VisibleWindows(), (Windows{&front, &back}));

  back.SetVisible(true);  // already visible: comes to the front without a new activation
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(desktop().VisibleWindows(), (Windows{&back, &front}));

  back.SetVisible(false);
  EXPECT_EQ(desktop().VisibleWindows(), Windows{&front});
}

TEST_F(FormTest, WindowsAreOrderedByWhenTheyWereLastBroughtToFront) {
  Kelmo::Form a, b, c;
  for (Kelmo::Form* f : {&a, &b, &c}) {
    f->SetBounds({0, 0, 100, 100});
    f->Show();
  }
  EXPECT_EQ(desktop().VisibleWindows(), (Windows{&c, &b, &a}));
  // WindowAt returns the front-most window that contains the point.
  EXPECT_EQ(desktop().WindowAt({50, 50}), &c);
  a.Show();
  EXPECT_EQ(desktop().VisibleWindows(), (Windows{&a, &c, &b}));
  EXPECT_EQ(desktop().WindowAt({50, 50}), &a);
  // x = 150 lies outside all three windows, which are 100 wide.
  EXPECT_EQ(desktop().WindowAt({150, 50}), nullptr);
}

TEST_F(FormTest, DestroyedWindowLeavesTheDesktop) {
  Kelmo::Form stays;
  stays.Show();
  auto goes = std::make_unique<Kelmo::Form>();
  goes->SetBounds(stays.Bounds());
  goes->Show();
  desktop().MovePointer({5, 5});
  EXPECT_EQ(desktop().Hovered(), goes.get());
  // Destroying the window under the pointer takes it off the desktop and clears the hover; since
  // `stays` has the same bounds, it is now found at (5, 5).
  goes.reset();
  EXPECT_EQ(desktop().VisibleWindows(), Windows{&stays});
  EXPECT_EQ(desktop().Hovered(), nullptr);
  EXPECT_EQ(desktop().ControlAt({5, 5}), &stays);
}

TEST_F(FormTest, ActivatedHandlerMayHideTheWindow) {
  Kelmo::Form form;
  // The handler runs inside Show and hides the window, and Show does not make it visible again
  // afterwards.
  form.Activated +=
      [](Kelmo::Control* sender, const Kelmo::EventArgs&) { sender->SetVisible(false); };
  form.Show();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(desktop().VisibleWindows(), Windows{});
}

TEST_F(FormTest, SizeNeverGoesBelowTheMinimum) {
  Kelmo::Form form;
  form.SetClientSize({5, 50});
  form.SetMinimumSize({10, 10});
  // The minimum raises only the width: 5 becomes 10, and the height of 50 is already large enough.
  EXPECT_EQ(form.Size(), (Kelmo::Size{10, 50}));  // grown at once
  form.SetSize({3, 4});
  EXPECT_EQ(form.Size(), (Kelmo::Size{10, 10}));
  form.SetBounds({0, 0, 196, 168});
  // Here the client size equals the size that SetBounds was given.
  EXPECT_EQ(form.ClientSize(), (Kelmo::Size{196, 168}));
}

TEST_F(FormTest, PositionReadsBackAsSetEvenOffScreen) {
  Kelmo::Form form;
  // Neither negative nor distant positions are clamped, and the window's client origin maps to its
  // location.
  for (const Kelmo::Point p : {Kelmo::Point{10, 20}, Kelmo::Point{-40, 2000}}) {
    form.SetLocation(p);
    EXPECT_EQ(form.Location(), p);
    EXPECT_EQ(form.PointToScreen({0, 0}), p);
  }
  form.SetLeft(7);
  form.SetTop(9);
  EXPECT_EQ(form.Bounds().X, 7);
  EXPECT_EQ(form.Bounds().Y, 9);
}

TEST_F(FormTest, BorderlessFlagIsStoredAndFormIsItsOwnTopLevel) {
  Kelmo::Form form;
  EXPECT_FALSE(form.Borderless());
  form.SetBorderless(true);
  EXPECT_TRUE(form.Borderless());
  EXPECT_EQ(form.TopLevelControl(), &form);
}

TEST_F(FormTest, ScreenBoundsComeFromTheDesktop) {
  desktop().SetPrimaryScreenBounds({0, 0, 800, 600});
  EXPECT_EQ(Kelmo::Screen::PrimaryBounds(), (Kelmo::Rectangle{0, 0, 800, 600}));
  desktop().SetPrimaryScreenBounds({0, 0, 0, 600});
  // A zero-width screen is refused, and the earlier 800 x 600 bounds stay in place.
  EXPECT_EQ(Kelmo::Screen::PrimaryBounds(), (Kelmo::Rectangle{0, 0, 800, 600}));
  EXPECT_TRUE(Diagnosed("SetPrimaryScreenBounds"));
}

}  // namespace

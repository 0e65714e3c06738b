// A container with many children finds them by position, not by walking them all: hit testing
// and painting must follow every change to where the children lie.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"
#include "support/reference_painter.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Label;
using Kelmo::Point;

class ManyChildrenTest : public KelmoTest::KelmoTest {};

// 60 labels in a grid of overlapping cells inside a bordered label, every fifth one hidden, some
// translucent, in a window at (100, 50).
class Crowd {
 public:
  Crowd() {
    m_window.SetBounds({100, 50, 260, 200});
    m_container.SetBounds({10, 10, 230, 170});
    m_container.SetBackColor(Color::FromRgb(240, 240, 200));
    m_window.Controls().Add(&m_container);
    for (int i = 0; i < 60; ++i) {
      auto child = std::make_unique<Label>();
      child->SetBounds({(i % 6) * 35, (i / 6) * 16, 45, 22});
      child->SetBackColor(Color::FromArgb(i % 3 ? 255 : 120, (i * 37) % 256, (i * 91) % 256, 90));
      child->SetText(std::to_string(i));
      child->SetVisible(i % 5 != 4);
      m_container.Controls().Add(child.get());
      m_children.push_back(std::move(child));
    }
    m_window.Show();
  }

  Kelmo::Form& Window() { return m_window; }
  Label& Container() { return m_container; }
  Label& Child(int i) { return *m_children[static_cast<std::size_t>(i)]; }

  // What a walk of every child finds at a screen point: the first visible child (front-most)
  // containing it inside the container's client area, or the container, or the window, or
  // nothing outside the window.
  Kelmo::Control* Expected(Point screen) {
    if (!m_window.Bounds().Contains(screen)) return nullptr;
    const Point in_window{screen.X - m_window.Left(), screen.Y - m_window.Top()};
    if (!m_container.Bounds().Contains(in_window)) return &m_window;
    const Point p = m_container.PointToClient(screen);
    if (!m_container.ClientRectangle()
             .Offset({-m_container.ClientRectangle().X, -m_container.ClientRectangle().Y})
             .Contains(p))
      return &m_container;
    for (Kelmo::Control* child : m_container.Controls())
      if (child->Visible() && child->Bounds().Contains(p)) return child;
    return &m_container;
  }

 private:
  Kelmo::Form m_window;
  Label m_container;
  std::vector<std::unique_ptr<Label>> m_children;
};

struct Change {
  const char* name;
  std::function<void(Crowd&)> apply;
};

TEST_F(ManyChildrenTest, HitTestingAndPaintingFollowWhereTheChildrenLie) {
  Crowd crowd;
  const std::vector<Change> changes = {
      {"as built", [](Crowd&) {}},
      {"a child moved over others",
       [](Crowd& c) {
         c.Child(40).SetLocation({50, 20});
       }},
      {"a child resized",
       [](Crowd& c) {
         c.Child(3).SetSize({150, 90});
       }},
      {"a child hidden", [](Crowd& c) { c.Child(0).SetVisible(false); }},
      {"a hidden child shown", [](Crowd& c) { c.Child(9).SetVisible(true); }},
      {"a child sent to the back", [](Crowd& c) { c.Container().Controls().Add(&c.Child(1)); }},
      {"a child removed", [](Crowd& c) { c.Container().Controls().Remove(&c.Child(7)); }},
      {"the container's border moves its client area",
       [](Crowd& c) { c.Container().SetBorderStyle(Kelmo::BorderStyle::Fixed3D); }},
      {"a child moved outside",
       [](Crowd& c) {
         c.Child(20).SetLocation({-30, 150});
       }},
  };
  for (const Change& change : changes) {
    change.apply(crowd);
    int mismatches = 0;
    for (int y = 45; y < 255; y += 3)
      for (int x = 95; x < 365; x += 3)
        mismatches += desktop().ControlAt({x, y}) != crowd.Expected({x, y});
    EXPECT_EQ(mismatches, 0) << change.name;
    EXPECT_TRUE(::KelmoTest::SamePixels(*desktop().Grab(crowd.Window()),
                                        *::KelmoTest::ReferencePaint(crowd.Window())))
        << change.name;
  }
}

}  // namespace

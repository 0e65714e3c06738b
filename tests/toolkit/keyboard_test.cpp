// Keys through the desktop: windows front to back until one handles the key.
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Lines = std::vector<std::string>;

class KeyboardTest : public KelmoTest::KelmoTest {
 protected:
  // Records every key a window sees as "<name> <key number>", and handles it when asked to.
  void Watch(Kelmo::Form& window, const std::string& name, bool handles) {
    window.KeyDown += [this, name, handles](Kelmo::Control*, const Kelmo::KeyEventArgs& e) {
      log.push_back(name + " " + std::to_string(static_cast<int>(e.KeyCode)) +
                    (e.Handled ? " seen handled" : ""));
      if (handles) e.Handled = true;
    };
  }
  Lines log;
};

TEST_F(KeyboardTest, FrontWindowFirstThenBehindUntilHandled) {
  Kelmo::Form back, middle, front, hidden;
  Watch(back, "back", false);
  Watch(middle, "middle", true);
  Watch(front, "front", false);
  Watch(hidden, "hidden", true);
  back.Show();
  middle.Show();
  front.Show();

  // Handled set by the caller is cleared before any window sees the key.
  Kelmo::KeyEventArgs down;
  down.KeyCode = Kelmo::Key::Down;
  down.Handled = true;
  EXPECT_TRUE(desktop().PressKey(down));
  EXPECT_EQ(log, (Lines{"front 7", "middle 7"}));

  log.clear();
  middle.Hide();
  EXPECT_FALSE(desktop().PressKey(Kelmo::Key::Escape));
  EXPECT_EQ(log, (Lines{"front 1", "back 1"}));
}

TEST_F(KeyboardTest, WindowHiddenOrDestroyedByAnEarlierHandlerIsSkipped) {
  Kelmo::Form back;
  auto doomed = std::make_unique<Kelmo::Form>();
  Kelmo::Form front;
  Watch(back, "back", false);
  Watch(*doomed, "doomed", false);
  back.Show();
  doomed->Show();
  front.Show();
  front.KeyDown += [&](Kelmo::Control*, const Kelmo::KeyEventArgs&) { doomed.reset(); };
  EXPECT_FALSE(desktop().PressKey(Kelmo::Key::Character, U'x'));
  EXPECT_EQ(log, Lines{"back 0"});
}

}  // namespace

// Records the pointer events that watched controls receive, as lines such as "Move A 3,4".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>

namespace KelmoTest {

class EventLog {
 public:
  // Logs MouseEnter, MouseLeave, MouseMove and Click of `c` under `name`. The lines live in
  // shared storage, so a control may outlive the log or the other way round.
  void Watch(Kelmo::Control& c, const std::string& name) {
    auto lines = m_lines;
    c.MouseEnter += [lines, name](Kelmo::Control*, const Kelmo::EventArgs&) {
      lines->push_back("Enter " + name);
    };
    c.MouseLeave += [lines, name](Kelmo::Control*, const Kelmo::EventArgs&) {
      lines->push_back("Leave " + name);
    };
    c.MouseMove += [lines, name](Kelmo::Control*, const Kelmo::MouseEventArgs& e) {
      lines->push_back("Move " + name + " " + std::to_string(e.X) + "," + std::to_string(e.Y));
    };
    c.Click += [lines, name](Kelmo::Control*, const Kelmo::EventArgs&) {
      lines->push_back("Click " + name);
    };
  }

  // Adds a line of the test's own, to show where a handler ran among the events.
  void Note(const std::string& line) { m_lines->push_back(line); }

  // The lines logged since the last Take, oldest first.
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    lines.swap(*m_lines);
    return lines;
  }

 private:
  std::shared_ptr<std::vector<std::string>> m_lines = std::make_shared<std::vector<std::string>>();
};

}  // namespace KelmoTest

// Internal: the image cell of a check or radio row, which draws the row's mark.
#pragma once

#include <string>
#include <utility>

#include "kelmo/control.hpp"

namespace Kelmo::detail {

enum class RowMark { Check, Radio };

// Draws a check mark (RowMark::Check) or a dot (RowMark::Radio) while checked, and nothing while
// not: smooth shapes at every scale, in the cell's text colour, greyed while disabled. The
// highlight and images of the cell are a label's as usual. A radio row's cell also names the
// group of rows of its menu that it belongs to.
class MarkCell final : public Label {
 public:
  MarkCell(RowMark mark, std::string group) : m_mark(mark), m_group(std::move(group)) {}

  RowMark Mark() const { return m_mark; }
  const std::string& Group() const { return m_group; }
  bool Checked() const { return m_checked; }
  void SetChecked(bool checked);

 protected:
  void OnPaint(Painter& painter) const override;

 private:
  RowMark m_mark;
  std::string m_group;
  bool m_checked = false;
};

}  // namespace Kelmo::detail

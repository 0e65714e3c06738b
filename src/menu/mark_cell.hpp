// Internal: the image cell of a check or radio row, which draws the row's mark.
#pragma once

#include "kelmo/control.hpp"

namespace Kelmo::detail {

enum class RowMark { Check, Radio };

// Draws a check mark (RowMark::Check) or a dot (RowMark::Radio) while checked, and nothing while
// not: smooth shapes at every scale, in the cell's text colour, greyed while disabled. The
// highlight and images of the cell are a label's as usual.
class MarkCell final : public Label {
 public:
  explicit MarkCell(RowMark mark) : m_mark(mark) {}

  RowMark Mark() const { return m_mark; }
  bool Checked() const { return m_checked; }
  void SetChecked(bool checked);

 protected:
  void OnPaint(Painter& painter) const override;

 private:
  RowMark m_mark;
  bool m_checked = false;
};

}  // namespace Kelmo::detail

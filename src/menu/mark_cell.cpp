// Drawing check marks and radio dots in a row's image cell.
#include "menu/mark_cell.hpp"

#include <iterator>

#include "toolkit/paint/painter.hpp"

namespace Kelmo::detail {
namespace {

// The marks are drawn about the cell's centre, sized for the 28 x 20 cell of a row: a tick 9
// pixels wide and 7 high stroked 2 pixels wide, and a dot 7 pixels across.
constexpr PointF TICK[] = {{-4.5, 0.5}, {-1.5, 3.5}, {4.5, -3.5}};
constexpr double TICK_WIDTH = 2;
constexpr double DOT_RADIUS = 3.5;

}  // namespace

void MarkCell::SetChecked(bool checked) {
  if (m_checked == checked) return;
  m_checked = checked;
  Invalidate();
}

void MarkCell::OnPaint(Painter& painter) const {
  Label::OnPaint(painter);
  if (!m_checked) return;
  const Rectangle client = ClientRectangle();
  const PointF centre{client.X + client.Width / 2.0, client.Y + client.Height / 2.0};
  const Color ink = IsEnabledInTree() ? ForeColor() : SystemColors::GrayText();
  PainterStateSaver saver(painter);
  painter.ClipTo(client);
  if (m_mark == RowMark::Radio) {
    painter.FillCircle(centre, DOT_RADIUS, ink);
    return;
  }
  PointF tick[std::size(TICK)];
  for (std::size_t i = 0; i < std::size(TICK); ++i)
    tick[i] = {centre.X + TICK[i].X, centre.Y + TICK[i].Y};
  painter.StrokeLines(tick, TICK_WIDTH, ink);
}

}  // namespace Kelmo::detail

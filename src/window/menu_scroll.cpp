// Scrolling a menu window cut to its screen: the offset, the two strips and their timer.
#include "window/menu_scroll.hpp"

#include <algorithm>
#include <cstdint>

#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/paint/painter.hpp"
#include "window/menu_metrics.hpp"

namespace Kelmo::detail {

using namespace metrics;

// A strip: the window's own grey with an arrow pointing the way it scrolls. The pointer over it
// is in one of the window's edge bands when near its outer edge (the window's top or bottom) or
// one of its two sides.
class MenuScroll::Strip : public Panel {
 public:
  explicit Strip(MenuEdge edge) : m_edge(edge) {
    SetBackColor(SystemColors::Control());
    SetVisible(false);
  }
  MenuEdge Edge() const { return m_edge; }

 protected:
  void OnPaint(Painter& painter) const override {
    Panel::OnPaint(painter);
    // A solid triangle of ARROW_ROWS lines, its point toward the hidden rows.
    constexpr int ARROW_ROWS = 4;
    const int middle = Width() / 2;
    const int first = (Height() - ARROW_ROWS) / 2;
    for (int row = 0; row < ARROW_ROWS; ++row) {
      const int half = m_edge == MenuEdge::Top ? row : ARROW_ROWS - 1 - row;
      painter.FillRect({middle - half, first + row, 2 * half + 1, 1},
                       SystemColors::ControlDarkDark());
    }
  }

 private:
  MenuEdge m_edge;
};

namespace {
StripEdgeCloses strip_edge_closes = nullptr;
}  // namespace

void SetStripEdgeCloses(StripEdgeCloses answer) { strip_edge_closes = answer; }

void MenuFormAccess::FitHeight(OrvoMenuForm& window, int max_height) {
  if (MenuScroll::NaturalHeight(window.PText, window.PImages) <= max_height) return Uncut(window);
  if (!window.m_scroll)
    window.m_scroll =
        std::make_unique<MenuScroll>(window, window.BackPanel, window.PText, window.PImages);
  window.m_scroll->Fit(max_height);
}

MenuScroll::MenuScroll(OrvoMenuForm& window, Panel& frame, Panel& text_column, Panel& icon_column)
    : m_window(window),
      m_frame(frame),
      m_text(text_column),
      m_icons(icon_column),
      m_up(std::make_unique<Strip>(MenuEdge::Top)),
      m_down(std::make_unique<Strip>(MenuEdge::Bottom)) {
  for (Strip* strip : {m_up.get(), m_down.get()}) {
    strip->SetName(strip->Edge() == MenuEdge::Top ? "ScrollUp" : "ScrollDown");
    strip->MouseEnter += [this, strip](Control*, const EventArgs&) { Strip_Enter(*strip); };
    strip->MouseMove += [this, strip](Control*, const MouseEventArgs& e) { Strip_Move(*strip, e); };
    strip->MouseLeave += [this, strip](Control*, const EventArgs&) { Strip_Leave(*strip); };
  }
  m_strip_timer.SetInterval(STRIP_SCROLL_MS);
  m_strip_timer.Tick += [this](Timer*, const EventArgs&) { Strip_Tick(); };
}

MenuScroll::~MenuScroll() = default;

// ---- Height ----------------------------------------------------------------------------------

int MenuScroll::NaturalHeight(const Panel& text_column, const Panel& icon_column) {
  std::int64_t extent = 0;
  for (const Panel* column : {&text_column, &icon_column})
    for (const Control* child : column->Controls())
      extent = std::max<std::int64_t>(extent, child->Bounds().Bottom());
  return ClampToInt(extent + 2 * FRAME);
}

void MenuScroll::Fit(int max_height) {
  const int natural = NaturalHeight(m_text, m_icons);
  if (natural <= max_height) {
    Uncut();
    return;
  }
  m_tops.clear();
  for (const Panel* column : {&m_text, &m_icons})
    for (const Control* child : column->Controls()) m_tops.push_back(child->Top());
  std::sort(m_tops.begin(), m_tops.end());
  m_tops.erase(std::unique(m_tops.begin(), m_tops.end()), m_tops.end());
  m_extent = natural - 2 * FRAME;
  m_cut = true;
  m_offset = 0;
  m_window.SetHeight(max_height);
  Apply();
}

void MenuScroll::Uncut() {
  if (!m_cut) return;
  m_cut = false;
  m_offset = 0;
  m_tops.clear();
  m_window.SetHeight(NaturalHeight(m_text, m_icons));
  Apply();
}

// ---- Offset ----------------------------------------------------------------------------------

int MenuScroll::MaxOffset() const {
  if (!m_cut) return 0;
  const int rows_room = m_window.Height() - 2 * FRAME - STRIP_HEIGHT;
  return std::max(0, m_extent - rows_room);
}

bool MenuScroll::StripShown(MenuEdge edge) const {
  return m_cut && (edge == MenuEdge::Top ? m_offset > 0 : m_offset < MaxOffset());
}

void MenuScroll::Apply() {
  // The strips belong to the frame only while the window is cut; a whole window is as it was.
  for (Strip* strip : {m_up.get(), m_down.get()}) {
    if (m_cut && strip->Parent() != &m_frame) m_frame.Controls().Add(strip);
    if (!m_cut && strip->Parent() == &m_frame) m_frame.Controls().Remove(strip);
  }
  const bool up = StripShown(MenuEdge::Top);
  const bool down = StripShown(MenuEdge::Bottom);
  const int width = m_frame.Width() - 2 * FRAME;
  m_up->SetBounds({FRAME, FRAME, width, STRIP_HEIGHT});
  m_down->SetBounds({FRAME, m_frame.Height() - FRAME - STRIP_HEIGHT, width, STRIP_HEIGHT});
  m_up->SetVisible(up);
  m_down->SetVisible(down);
  m_frame.SetPadding(
      {FRAME, FRAME + (up ? STRIP_HEIGHT : 0), FRAME, FRAME + (down ? STRIP_HEIGHT : 0)});
  ControlAccess::SetScrollOffset(m_text, {0, m_offset});
  ControlAccess::SetScrollOffset(m_icons, {0, m_offset});
  // A strip that went away under the resting pointer scrolls no more.
  if (m_resting != nullptr && !m_resting->Visible()) m_strip_timer.Stop();
}

void MenuScroll::SetOffset(int offset) {
  offset = std::clamp(offset, 0, MaxOffset());
  if (offset == m_offset) return;
  m_offset = offset;
  Apply();
}

void MenuScroll::ScrollEntries(int entries) {
  if (!m_cut || entries == 0 || m_tops.empty()) return;
  const auto count = static_cast<std::int64_t>(m_tops.size());
  std::int64_t target = 0;
  if (entries > 0) {
    // From the entry at the top, which the last offset may show only in part.
    const auto at_top = std::upper_bound(m_tops.begin(), m_tops.end(), m_offset) - m_tops.begin();
    target = at_top - 1 + entries;
  } else {
    // From the first entry shown whole, so a part-shown one comes whole first.
    target = std::lower_bound(m_tops.begin(), m_tops.end(), m_offset) - m_tops.begin() + entries;
  }
  if (target >= count) return SetOffset(MaxOffset());
  SetOffset(target <= 0 ? 0 : m_tops[static_cast<std::size_t>(target)]);
}

void MenuScroll::ScrollIntoView(const Control& c) {
  if (!m_cut) return;
  const int top = c.Top();
  const int bottom = c.Bounds().Bottom();
  if (top < m_offset) return SetOffset(top);
  if (bottom <= m_offset + m_text.ClientRectangle().Height) return;
  if (bottom >= m_extent) return SetOffset(MaxOffset());
  // Both strips show once it is scrolled there: the first entry top that leaves room for it.
  const int rows_room = m_window.Height() - 2 * FRAME - 2 * STRIP_HEIGHT;
  const auto at = std::lower_bound(m_tops.begin(), m_tops.end(), bottom - rows_room);
  SetOffset(at == m_tops.end() ? MaxOffset() : *at);
}

// ---- Strips ----------------------------------------------------------------------------------

void MenuScroll::Strip_Enter(Strip& strip) {
  m_resting = &strip;
  m_strip_timer.Start();
  m_window.DisableTimer();
}

void MenuScroll::Strip_Move(Strip& strip, const MouseEventArgs& e) {
  const bool top = strip.Edge() == MenuEdge::Top;
  if (top ? e.Y < PANEL_BAND : e.Y > strip.Height() - PANEL_BAND - 1) {
    const BandCloses closes = strip_edge_closes != nullptr
                                  ? strip_edge_closes(m_window, strip.Edge())
                                  : BandCloses::Window;
    EdgeWatch::Note(m_window, top ? Band::Top : Band::Bottom, closes);
  } else if (e.X < PANEL_BAND) {
    EdgeWatch::Note(m_window, Band::Left);
  } else if (e.X > strip.Width() - PANEL_BAND - 1) {
    EdgeWatch::Note(m_window, Band::Right);
  } else {
    EdgeWatch::Note(m_window, Band::None);
  }
}

void MenuScroll::Strip_Leave(Strip& strip) {
  if (m_resting == &strip) m_resting = nullptr;
  m_strip_timer.Stop();
  EdgeWatch::PartLeft(m_window);
}

void MenuScroll::Strip_Tick() {
  if (m_resting == nullptr) return m_strip_timer.Stop();
  ScrollEntries(m_resting->Edge() == MenuEdge::Top ? -1 : 1);
}

}  // namespace Kelmo::detail

// Internal: a menu window cut to its screen's height, whose rows scroll.
//
// A menu taller than its screen shows a window of the screen's height. Its rows then scroll by
// whole entries: the wheel, the keyboard's highlight and two strips, one at the top and one at
// the bottom, each shown only while rows are hidden on its side. A strip takes its 12 pixels from
// the rows (the frame's padding grows, so the columns shrink), and while the pointer rests on it
// the rows move one entry every 50 ms. The offset is in layout pixels and enters the toolkit as
// the columns' scroll offset, so hit testing, painting, damage and grabs all follow it.
//
// The first entry lies at the top when nothing is scrolled, and the last entry ends on the
// bottom edge when everything is: the edge bands of the rows at those places then work as in an
// uncut menu. In between the entry at the top of the rows is always whole.
#pragma once

#include <memory>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/menu_form.hpp"
#include "kelmo/timer.hpp"
#include "window/edge_watch.hpp"

namespace Kelmo::detail {

enum class MenuEdge { Top, Bottom };

class MenuScroll {
 public:
  // The strips join `frame` (the window's frame panel) while the window is cut; the two columns
  // scroll together.
  MenuScroll(OrvoMenuForm& window, Panel& frame, Panel& text_column, Panel& icon_column);
  MenuScroll(const MenuScroll&) = delete;
  MenuScroll& operator=(const MenuScroll&) = delete;
  ~MenuScroll();

  // The window height that shows every entry of the columns: their extent plus the frame.
  static int NaturalHeight(const Panel& text_column, const Panel& icon_column);
  // Gives the window the height of its rows, or `max_height` when they are taller, and scrolls
  // back to the first entry.
  void Fit(int max_height);
  // Gives the window the height of its rows again, scrolling nothing, if it was cut.
  void Uncut();
  bool IsCut() const { return m_cut; }

  // Scrolls by `entries` (positive: toward the last), as far as there is to scroll.
  void ScrollEntries(int entries);
  // Scrolls as little as needed for the whole of `c` (a child of a column) to show.
  void ScrollIntoView(const Control& c);
  int Offset() const { return m_offset; }
  // Whether the strip on that side shows: rows are hidden beyond it.
  bool StripShown(MenuEdge edge) const;

 private:
  class Strip;

  // The largest offset: the last entry ends on the bottom edge, the top strip showing.
  int MaxOffset() const;
  // Places strips, frame padding and the columns' scroll for m_offset.
  void Apply();
  void SetOffset(int offset);
  void Strip_Enter(Strip& strip);
  void Strip_Move(Strip& strip, const MouseEventArgs& e);
  void Strip_Leave(Strip& strip);
  void Strip_Tick();

  OrvoMenuForm& m_window;
  Panel& m_frame;
  Panel& m_text;
  Panel& m_icons;
  std::unique_ptr<Strip> m_up;
  std::unique_ptr<Strip> m_down;
  Timer m_strip_timer;         // runs while the pointer rests on a strip
  Strip* m_resting = nullptr;  // the strip under the pointer, if any
  bool m_cut = false;          // the window is shorter than its rows
  int m_offset = 0;            // layout pixels the rows are scrolled up by
  std::vector<int> m_tops;     // every entry's top in the columns, ascending; while cut
  int m_extent = 0;            // bottom of the lowest entry in the columns; while cut
};

// Whether `scroll` (nullptr for a window never cut) shows its strip on that side.
inline bool StripShown(const MenuScroll* scroll, MenuEdge edge) {
  return scroll != nullptr && scroll->StripShown(edge);
}

// Asked what leaving across a strip's outer edge closes: what leaving that edge from the entry
// there would (the layer that knows the rows answers). Without an answer, the window alone.
using StripEdgeCloses = BandCloses (*)(OrvoMenuForm& window, MenuEdge edge);
void SetStripEdgeCloses(StripEdgeCloses answer);

// What the layers above reach inside a menu window.
struct MenuFormAccess {
  // The window's scrolling, or nullptr when it was never cut.
  static MenuScroll* Scroll(OrvoMenuForm& window) { return window.m_scroll.get(); }
  // Cuts the window to `max_height` when its rows are taller, else gives it their height back
  // if it was cut; either way scrolled to the first entry.
  static void FitHeight(OrvoMenuForm& window, int max_height);
  // Gives a cut window the height of its rows back.
  static void Uncut(OrvoMenuForm& window) {
    if (window.m_scroll) window.m_scroll->Uncut();
  }
  // The window counts its auto-hide seconds anew from now, as when it was shown.
  static void RestartAutoHide(OrvoMenuForm& window) {
    window.timer1.Stop();
    window.timer1.Start();
  }
};

}  // namespace Kelmo::detail

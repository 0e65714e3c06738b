// Internal: what the toolkit's own modules (routing, painting) may reach inside a Control.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "kelmo/control.hpp"
#include "toolkit/child_index.hpp"
#include "toolkit/control_extras.hpp"
#include "toolkit/mapping.hpp"

namespace Kelmo::detail {

enum class ChildOrder { FrontToBack, BackToFront };

// The children of `c` were shown `shift` layout pixels away from where they show now. Where c
// shows and paints itself alike on every row (a plain panel of one colour, or with a background
// image whose rows are all alike), with nothing in front of it, at a whole scale, and `shift` is
// vertical, the pixels its window already shows of them move with them and only what comes into
// view is repainted; otherwise all that c shows is repainted.
void ScrollShownPixels(const Control& c, Point shift);

struct ControlAccess {
  // Expires when the control is destroyed.
  // Made on first use: most controls never have a weak reference taken.
  static std::weak_ptr<Control*> Lifetime(const Control& c) {
    if (c.m_dying) return {};
    std::shared_ptr<Control*>& lifetime = c.Extras().lifetime;
    if (!lifetime) lifetime = std::make_shared<Control*>(const_cast<Control*>(&c));
    return lifetime;
  }
  static Padding BorderWidths(const Control& c) { return c.BorderWidths(); }
  static void Paint(const Control& c, Painter& painter) { c.OnPaint(painter); }
  static bool PaintsOpaque(const Control& c) { return c.PaintsOpaque(); }
  static bool IsEnabledInTree(const Control& c) { return c.IsEnabledInTree(); }
  static void MarkAsWindow(Control& c) { c.m_is_window = true; }
  // The control as a Form, or nullptr when it is another kind of control.
  static Form* AsWindow(Control& c) { return c.m_is_window ? static_cast<Form*>(&c) : nullptr; }
  static const Form* AsWindow(const Control& c) {
    return c.m_is_window ? static_cast<const Form*>(&c) : nullptr;
  }
  // The root of c's tree.
  static const Control& Root(const Control& c) {
    const Control* root = &c;
    while (root->m_parent) root = root->m_parent;
    return *root;
  }
  // The control's own visible flag, whatever its ancestors say.
  static bool OwnVisible(const Control& c) { return c.m_visible; }
  // Gives a control being constructed its first size, which SetSize would give it with nothing
  // to tell anyone: it has no parent, no children and no pixels yet. A menu makes thousands.
  static void SetInitialSize(Control& c, Size size) {
    c.m_bounds = {0, 0, std::max(size.Width, 0), std::max(size.Height, 0)};
  }
  // Makes room for `count` children at once, for a container about to be given that many.
  static void ReserveChildren(Control& c, std::size_t count) {
    std::unique_ptr<ChildList>& children = c.m_controls.m_children;
    if (!children) children = std::make_unique<ChildList>();
    children->items.reserve(count);
  }
  // Where c's children lie changed although none of them moved (c's border changed).
  static void ChildrenMoved(Control& c) { c.m_controls.ChildrenMoved(); }
  // How far c's children are scrolled (layout pixels): each shows at its location less this.
  static Point ScrollOffset(const Control& c) {
    return c.m_extras ? c.m_extras->scroll_offset : Point{};
  }
  // Scrolls c's children; hit testing follows at once, and what c shows is repainted (see
  // ScrollShownPixels).
  static void SetScrollOffset(Control& c, Point offset) {
    const Point old = ScrollOffset(c);
    if (old == offset) return;
    c.Extras().scroll_offset = offset;
    c.m_controls.ChildrenMoved();
    ScrollShownPixels(c, {ClampToInt(std::int64_t{old.X} - offset.X),
                          ClampToInt(std::int64_t{old.Y} - offset.Y)});
  }

  // Calls visit(child) for each child of `parent`, visible or not, whose rectangle at
  // ChildOrigin meets `area` (parent outer coordinates), in the given order, until visit
  // returns true. A container with many children answers from its index, not by walking them.
  template <class Visit>
  static void ForEachChildMeeting(const Control& parent, Rectangle area, ChildOrder order,
                                  Visit&& visit) {
    const ControlCollection& collection = parent.m_controls;
    const std::vector<Control*>& children = collection.Items();
    if (static_cast<int>(children.size()) < ChildIndex::MIN_CHILDREN) {
      const auto meets = [&](Control* child) {
        const Point origin = ChildOrigin(*child);
        return !Rectangle{origin.X, origin.Y, child->Width(), child->Height()}
                    .Intersect(area)
                    .IsEmpty();
      };
      if (order == ChildOrder::FrontToBack) {
        for (Control* child : children)
          if (meets(child) && visit(child)) return;
      } else {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
          if (meets(*it) && visit(*it)) return;
      }
      return;
    }
    std::unique_ptr<ChildIndex>& index = collection.m_children->index;
    if (!index) index = std::make_unique<ChildIndex>();
    const std::vector<int>& found = index->Meeting(children, area);
    if (order == ChildOrder::FrontToBack) {
      for (int i : found)
        if (visit(children[static_cast<std::size_t>(i)])) return;
    } else {
      for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (visit(children[static_cast<std::size_t>(*it)])) return;
    }
  }
};

// A weak reference to a control: Get() is nullptr once the control is destroyed.
class ControlRef {
 public:
  ControlRef() = default;
  explicit ControlRef(Control* c) : m_control(c) {
    if (c) m_lifetime = ControlAccess::Lifetime(*c);
  }
  Control* Get() const { return m_lifetime.expired() ? nullptr : m_control; }
  void Reset() { *this = ControlRef(); }

 private:
  Control* m_control = nullptr;
  std::weak_ptr<Control*> m_lifetime;
};

}  // namespace Kelmo::detail

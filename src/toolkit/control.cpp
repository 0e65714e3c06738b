// Control: the widget tree's geometry, properties, property-change events and docking.
#include <cstdint>
#include <exception>
#include <string>

#include "kelmo/control.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/control_extras.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/mapping.hpp"

namespace Kelmo {

// ---------------------------------------------------------------------------------------------
// Lifetime

namespace {

// An exception cannot leave a destructor without ending the process, so a throwing handler is
// reported instead.
void RaiseInDestructor(const char* name, Event<Control, EventArgs>& event, Control* sender) {
  try {
    event.Raise(sender, {});
  } catch (const std::exception& e) {
    detail::Diagnose(std::string(name) + ": a handler threw while a control was destroyed (" +
                     e.what() + "); " + name + " handlers must not throw");
  } catch (...) {
    detail::Diagnose(std::string(name) + ": a handler threw while a control was destroyed; " +
                     name + " handlers must not throw");
  }
}

}  // namespace

Control::Control() = default;

Control::~Control() {
  // Weak references (the desktop's hovered control among them) expire first, so nothing that a
  // Disposed handler triggers can route an event to this half-destroyed control.
  m_dying = true;
  if (m_extras) m_extras->lifetime.reset();
  if (m_parent) m_parent->m_controls.Remove(this);
  // Each child leaves the list before it is told: a ParentChanged handler that destroys another
  // child takes that one out of the list (its destructor leaves its parent), so it is never
  // reached, and nothing is allocated to find that out.
  m_controls.ChildrenMoved();
  while (m_controls.m_children && !m_controls.m_children->items.empty()) {
    std::vector<Control*>& children = m_controls.m_children->items;
    Control* child = children.back();
    children.pop_back();
    child->m_parent = nullptr;
    child->OnParentChanged();
    RaiseInDestructor("ParentChanged", child->ParentChanged, child);
  }
  RaiseInDestructor("Disposed", Disposed, this);
}

Panel::Panel() = default;

detail::ControlExtras& Control::Extras() const {
  if (!m_extras) m_extras = std::make_unique<detail::ControlExtras>();
  return *m_extras;
}

// ---------------------------------------------------------------------------------------------
// Tree and coordinates

Control* Control::TopLevelControl() const {
  const Control* root = this;
  while (root->m_parent) root = root->m_parent;
  // A Form is always a root, since containers refuse to adopt one.
  return root->m_is_window ? const_cast<Control*>(root) : nullptr;
}

Rectangle Control::ClientRectangle() const {
  const Padding border = BorderWidths();
  const int width = m_bounds.Width - border.Left - border.Right;
  const int height = m_bounds.Height - border.Top - border.Bottom;
  return {border.Left, border.Top, width > 0 ? width : 0, height > 0 ? height : 0};
}

// Conversions add and subtract positions that may each lie anywhere in int's range, so they
// work in 64 bits and clamp the result (see detail::ClampToInt).

Point Control::PointToScreen(Point p) const {
  const Point origin = detail::OriginOnScreen(*this);
  const Rectangle client = ClientRectangle();
  return {detail::ClampToInt(std::int64_t{origin.X} + client.X + p.X),
          detail::ClampToInt(std::int64_t{origin.Y} + client.Y + p.Y)};
}

Point Control::PointToClient(Point screen) const {
  const Point origin = PointToScreen({0, 0});
  return {detail::ClampToInt(std::int64_t{screen.X} - origin.X),
          detail::ClampToInt(std::int64_t{screen.Y} - origin.Y)};
}

namespace detail {

Point ChildOrigin(const Control& child) {
  const Control& parent = *child.Parent();
  const Rectangle client = parent.ClientRectangle();
  const Point scrolled = ControlAccess::ScrollOffset(parent);
  return {ClampToInt(std::int64_t{client.X} + child.Left() - scrolled.X),
          ClampToInt(std::int64_t{client.Y} + child.Top() - scrolled.Y)};
}

Point OriginInRoot(const Control& c) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  for (const Control* step = &c; step->Parent(); step = step->Parent()) {
    const Point offset = ChildOrigin(*step);
    x += offset.X;
    y += offset.Y;
  }
  return {ClampToInt(x), ClampToInt(y)};
}

Point OriginOnScreen(const Control& c) {
  const Control* root = &c;
  while (root->Parent()) root = root->Parent();
  const Point in_root = OriginInRoot(c);
  return {ClampToInt(std::int64_t{in_root.X} + root->Left()),
          ClampToInt(std::int64_t{in_root.Y} + root->Top())};
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Geometry

Size Control::ConstrainSize(Kelmo::Size requested) const {
  return {requested.Width > 0 ? requested.Width : 0, requested.Height > 0 ? requested.Height : 0};
}

void Control::SetBounds(Rectangle r) {
  const Kelmo::Size size = ConstrainSize({r.Width, r.Height});
  const Rectangle next{r.X, r.Y, size.Width, size.Height};
  if (next == m_bounds) return;
  const bool resized = next.Width != m_bounds.Width || next.Height != m_bounds.Height;
  // A child uncovers one area and covers another. A window moved on the screen keeps its pixels,
  // and one resized is painted whole anyway.
  if (m_parent) Invalidate();
  m_bounds = next;
  if (m_parent) {
    Invalidate();
    m_parent->m_controls.ChildrenMoved();
  }
  if (resized) RequestLayout();
  // A docked child that changes size (a left strip made wider) moves its docked siblings.
  if (m_parent && Dock() != DockStyle::None) m_parent->RequestLayout();
}

// ---------------------------------------------------------------------------------------------
// State properties

bool Control::Visible() const {
  for (const Control* c = this; c; c = c->m_parent)
    if (!c->m_visible) return false;
  return true;
}

void Control::SetVisible(bool visible) {
  if (m_visible == visible) {
    // Showing a window that is already shown still brings it to the front, as Show() does.
    if (visible)
      if (Form* form = detail::ControlAccess::AsWindow(*this)) form->Show();
    return;
  }
  // A child uncovers or covers part of its parent. A window's own pixels stay as they are: its
  // kept surface is shown again as it was, and painting resumes only where something changed.
  if (m_parent && !visible) Invalidate();
  m_visible = visible;
  if (m_parent && visible) Invalidate();
  // Hidden children take no room in docking.
  if (m_parent && Dock() != DockStyle::None) m_parent->RequestLayout();
  OnVisibleChanged();
}

bool Control::IsEnabledInTree() const {
  for (const Control* c = this; c; c = c->m_parent)
    if (!c->m_enabled) return false;
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Invalidate();
  // Raised last: a handler may destroy this control.
  EnabledChanged.Raise(this, {});
}

int Control::TabIndex() const { return m_extras ? m_extras->tab_index : 0; }

void Control::SetTabIndex(int index) {
  if (TabIndex() == index) return;
  Extras().tab_index = index;
  TabIndexChanged.Raise(this, {});
}

const std::string& Control::Name() const {
  // Never destroyed: a host's static controls may still be asked their names at exit.
  static const auto* unnamed = new std::string;
  return m_extras ? m_extras->name : *unnamed;
}

void Control::SetName(std::string name) {
  if (name.empty() && !m_extras) return;
  Extras().name = std::move(name);
}

// ---------------------------------------------------------------------------------------------
// Appearance

Color Control::BackColor() const {
  if (m_has_back_color) return m_back_color;
  return m_parent ? m_parent->BackColor() : SystemColors::Control();
}

void Control::SetBackColor(Color c) {
  if (m_has_back_color && m_back_color == c) return;
  m_has_back_color = true;
  m_back_color = c;
  Invalidate();
}

Color Control::ForeColor() const {
  if (m_has_fore_color) return m_fore_color;
  return m_parent ? m_parent->ForeColor() : SystemColors::ControlText();
}

void Control::SetForeColor(Color c) {
  if (m_has_fore_color && m_fore_color == c) return;
  m_has_fore_color = true;
  m_fore_color = c;
  Invalidate();
}

std::shared_ptr<Image> Control::BackgroundImage() const {
  return m_extras ? m_extras->background_image : nullptr;
}

void Control::SetBackgroundImage(std::shared_ptr<Image> img) {
  if (BackgroundImage() == img) return;
  Extras().background_image = std::move(img);
  Invalidate();
}

ImageLayout Control::BackgroundImageLayout() const {
  return m_extras ? m_extras->background_layout : ImageLayout::Tile;
}

void Control::SetBackgroundImageLayout(ImageLayout layout) {
  if (BackgroundImageLayout() == layout) return;
  Extras().background_layout = layout;
  Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Docking

void Control::SetDock(DockStyle dock) {
  if (Dock() == dock) return;
  Extras().dock = dock;
  if (m_parent) m_parent->RequestLayout();
}

Padding Control::GetPadding() const { return m_padding; }

void Control::SetPadding(Padding padding) {
  if (m_padding == padding) return;
  m_padding = padding;
  OnPaddingChanged();
  RequestLayout();
}

DockStyle Control::Dock() const { return m_extras ? m_extras->dock : DockStyle::None; }

void Control::SuspendLayout() { ++Extras().layout_suspended; }

void Control::ResumeLayout() {
  if (!m_extras || m_extras->layout_suspended == 0) {
    const std::string who = Name().empty() ? std::string("this control") : "'" + Name() + "'";
    detail::Diagnose("ResumeLayout: layout of " + who +
                     " is not suspended; pair every ResumeLayout with a SuspendLayout");
    return;
  }
  if (--m_extras->layout_suspended == 0 && m_layout_pending) PerformLayout();
}

void Control::RequestLayout() {
  // Nothing to dock: labels are resized many times while a menu is built.
  if (!m_controls.m_children || m_controls.m_children->items.empty()) return;
  if (m_extras && m_extras->layout_suspended > 0) {
    m_layout_pending = true;
    return;
  }
  PerformLayout();
}

void Control::PerformLayout() {
  const std::vector<Control*>& children = m_controls.Items();
  if (children.empty()) {
    m_layout_pending = false;
    return;
  }
  // Moving the children makes each of them ask this control for a layout again; the suspension
  // turns those requests into a pending flag, which this pass then satisfies.
  detail::ControlExtras& extras = Extras();
  ++extras.layout_suspended;
  // Children are placed in client coordinates, whose origin is the inner corner of the border.
  const Rectangle client = ClientRectangle();
  const Padding padding = GetPadding();
  Rectangle rest{padding.Left, padding.Top,
                 detail::ClampToInt(std::int64_t{client.Width} - padding.Left - padding.Right),
                 detail::ClampToInt(std::int64_t{client.Height} - padding.Top - padding.Bottom)};
  if (rest.Width < 0) rest.Width = 0;
  if (rest.Height < 0) rest.Height = 0;
  // The last child docks first, so the child added first ends up with what the others leave.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control& child = **it;
    if (!child.m_visible) continue;
    const DockStyle dock = child.Dock();
    if (dock == DockStyle::Left) {
      child.SetBounds({rest.X, rest.Y, child.m_bounds.Width, rest.Height});
      const int taken = child.m_bounds.Width < rest.Width ? child.m_bounds.Width : rest.Width;
      rest.X = detail::ClampToInt(std::int64_t{rest.X} + taken);
      rest.Width -= taken;
    } else if (dock == DockStyle::Top) {
      child.SetBounds({rest.X, rest.Y, rest.Width, child.m_bounds.Height});
      const int taken = child.m_bounds.Height < rest.Height ? child.m_bounds.Height : rest.Height;
      rest.Y = detail::ClampToInt(std::int64_t{rest.Y} + taken);
      rest.Height -= taken;
    } else if (dock == DockStyle::Fill) {
      child.SetBounds(rest);
      rest.X = rest.Right();
      rest.Width = 0;
    }
  }
  --extras.layout_suspended;
  m_layout_pending = false;
}

}  // namespace Kelmo

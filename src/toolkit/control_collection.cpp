// ControlCollection: the borrowed, ordered children of a container.
#include <algorithm>
#include <string>

#include "kelmo/control.hpp"
#include "toolkit/child_index.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/control_extras.hpp"
#include "toolkit/diagnostics.hpp"

namespace Kelmo {
namespace {

std::string Describe(const Control* c) {
  return c->Name().empty() ? std::string("the control") : "'" + c->Name() + "'";
}

}  // namespace

ControlCollection::ControlCollection(Control* owner) : m_owner(owner) {}

ControlCollection::~ControlCollection() = default;

const std::vector<Control*>& ControlCollection::Items() const {
  static const std::vector<Control*> none;
  return m_children ? m_children->items : none;
}

int ControlCollection::Count() const { return static_cast<int>(Items().size()); }

std::vector<Control*>::const_iterator ControlCollection::begin() const { return Items().begin(); }

std::vector<Control*>::const_iterator ControlCollection::end() const { return Items().end(); }

void ControlCollection::ChildrenMoved() {
  if (m_children && m_children->index) m_children->index->MarkStale();
}

void ControlCollection::Add(Control* c) {
  if (!c) {
    detail::Diagnose("Controls().Add: the control is nullptr; pass the widget to add");
    return;
  }
  if (detail::ControlAccess::AsWindow(*c)) {
    detail::Diagnose("Controls().Add: " + Describe(c) +
                     " is a Form, which is always a top-level window; add its contents instead");
    return;
  }
  for (const Control* a = m_owner; a; a = a->m_parent) {
    if (a == c) {
      detail::Diagnose("Controls().Add: " + Describe(c) +
                       " is this container or one of its ancestors; a tree cannot contain a loop");
      return;
    }
  }
  // Adding a child again moves it to the back, behind its siblings.
  if (c->m_parent) c->m_parent->m_controls.Remove(c);
  if (!m_children) m_children = std::make_unique<detail::ChildList>();
  m_children->items.push_back(c);
  ChildrenMoved();
  c->m_parent = m_owner;
  c->Invalidate();
  if (c->Dock() != DockStyle::None) m_owner->RequestLayout();
  c->OnParentChanged();
  c->ParentChanged.Raise(c, {});
}

void ControlCollection::Remove(Control* c) {
  if (!m_children) return;
  std::vector<Control*>& items = m_children->items;
  const auto it = std::find(items.begin(), items.end(), c);
  if (it == items.end()) return;
  // The area it covered must be repainted while it can still be located in the window.
  c->Invalidate();
  items.erase(it);
  ChildrenMoved();
  c->m_parent = nullptr;
  if (c->Dock() != DockStyle::None) m_owner->RequestLayout();
  c->OnParentChanged();
  // A control leaving as it is destroyed is past telling.
  if (!c->m_dying) c->ParentChanged.Raise(c, {});
}

bool ControlCollection::Contains(const Control* c) const {
  return std::find(begin(), end(), c) != end();
}

Control* ControlCollection::At(int index) const {
  if (index < 0 || index >= Count()) {
    detail::Diagnose("Controls().At: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(Count()) + " children); check Count() first");
    return nullptr;
  }
  return Items()[static_cast<std::size_t>(index)];
}

void ControlCollection::Clear() {
  // Children leave from the back so each removal is cheap and the docking pass runs once.
  if (!m_children) return;
  m_owner->SuspendLayout();
  while (!m_children->items.empty()) Remove(m_children->items.back());
  m_owner->ResumeLayout();
}

}  // namespace Kelmo

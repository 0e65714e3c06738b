// ControlCollection: the borrowed, ordered children of a container.
#include <algorithm>
#include <string>

#include "kelmo/control.hpp"
#include "toolkit/child_index.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"

namespace Kelmo {
namespace {

std::string Describe(const Control* c) {
  return c->Name().empty() ? std::string("the control") : "'" + c->Name() + "'";
}

}  // namespace

ControlCollection::ControlCollection(Control* owner) : m_owner(owner) {}

ControlCollection::~ControlCollection() = default;

void ControlCollection::ChildrenMoved() {
  if (m_index) m_index->MarkStale();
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
  m_items.push_back(c);
  ChildrenMoved();
  c->m_parent = m_owner;
  c->Invalidate();
  if (c->m_dock != DockStyle::None) m_owner->RequestLayout();
  c->OnParentChanged();
  c->ParentChanged.Raise(c, {});
}

void ControlCollection::Remove(Control* c) {
  const auto it = std::find(m_items.begin(), m_items.end(), c);
  if (it == m_items.end()) return;
  // The area it covered must be repainted while it can still be located in the window.
  c->Invalidate();
  m_items.erase(it);
  ChildrenMoved();
  c->m_parent = nullptr;
  if (c->m_dock != DockStyle::None) m_owner->RequestLayout();
  c->OnParentChanged();
  // A control leaving as it is destroyed is past telling.
  if (!c->m_dying) c->ParentChanged.Raise(c, {});
}

bool ControlCollection::Contains(const Control* c) const {
  return std::find(m_items.begin(), m_items.end(), c) != m_items.end();
}

Control* ControlCollection::At(int index) const {
  if (index < 0 || index >= Count()) {
    detail::Diagnose("Controls().At: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(Count()) + " children); check Count() first");
    return nullptr;
  }
  return m_items[static_cast<std::size_t>(index)];
}

void ControlCollection::Clear() {
  // Children leave from the back so each removal is cheap and the docking pass runs once.
  m_owner->SuspendLayout();
  while (!m_items.empty()) Remove(m_items.back());
  m_owner->ResumeLayout();
}

}  // namespace Kelmo

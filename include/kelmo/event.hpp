// Multicast events with ids, safe against handlers that detach or destroy the sender.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kelmo {

struct EventArgs {};
// Pointer position in the receiving widget's client coordinates (inside any border).
struct MouseEventArgs : EventArgs {
  int X = 0, Y = 0;
};

// The keys a keyboard event names. Text arrives as Character with its code point; the function
// keys are for a host's own shortcuts (menus never take them).
enum class Key {
  Character,
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// One key press. A handler that uses the key sets Handled (through the const reference it gets),
// which stops the key from reaching anyone else.
struct KeyEventArgs : EventArgs {
  Kelmo::Key KeyCode = Kelmo::Key::Character;
  char32_t Character = 0;  // the code point, for Key::Character
  bool Shift = false, Ctrl = false, Alt = false;
  mutable bool Handled = false;
};

// An ordered list of handlers. Raise() calls them in order of attachment. A handler may detach
// any handler (itself included), attach new ones (they first run at the next Raise), or destroy
// the object that owns the event: the handlers still pending in that Raise are then skipped.
// An event costs one pointer and no allocation until its first handler attaches: a widget has
// many events and most of them never get a handler.
template <class Sender, class Args>
class Event {
 public:
  using Handler = std::function<void(Sender* sender, const Args& e)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    if (m_state) m_state->alive = false;
  }

  // Attaches h and returns the id that Remove takes. An empty function is ignored (id 0).
  int operator+=(Handler h) {
    if (!h) return 0;
    if (!m_state) m_state = std::make_shared<State>();
    const int id = ++m_state->last_id;
    m_state->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(h), true}));
    return id;
  }

  void Remove(int id) {
    if (!m_state) return;
    auto& slots = m_state->slots;
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->attached = false;
        slots.erase(it);
        return;
      }
    }
  }

  void Raise(Sender* sender, const Args& e) {
    if (!m_state || m_state->slots.empty()) return;
    // Copies keep the handlers and the event's state alive even if a handler destroys the owner.
    std::shared_ptr<State> state = m_state;
    const std::vector<std::shared_ptr<Slot>> snapshot = state->slots;
    for (const auto& slot : snapshot) {
      if (!state->alive) return;
      if (slot->attached) slot->handler(sender, e);
    }
  }

  bool Empty() const { return !m_state || m_state->slots.empty(); }

 private:
  struct Slot {
    int id;
    Handler handler;
    bool attached;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    int last_id = 0;
    bool alive = true;
  };
  std::shared_ptr<State> m_state;  // made when the first handler attaches
};

}  // namespace Kelmo

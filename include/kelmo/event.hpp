// Multicast events with ids, safe against handlers that detach or destroy the sender.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kelmo {

struct EventArgs {};
// Pointer position in the receiving widget's client coordinates (inside any border). Delta is
// the wheel's notches for MouseWheel (positive away from the user), 0 for every other event.
struct MouseEventArgs : EventArgs {
  int X = 0, Y = 0;
  int Delta = 0;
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

template <class Sender, class Args>
class Event;

namespace detail {

// A handler kept inside the object that wires it, for the library's own widgets: attaching one
// allocates nothing, which matters for a menu row's twelve handlers. It stays attached for the
// event's whole life, so its owner must outlive the event (a row owns the labels it wires).
template <class Sender, class Args>
class EventHook {
 public:
  virtual void Handle(Sender* sender, const Args& e) = 0;

 protected:
  EventHook() = default;
  EventHook(const EventHook&) = default;
  EventHook& operator=(const EventHook&) = default;
  ~EventHook() = default;
};

// Attaches `hook` behind the handlers already attached, as `event += handler` would.
template <class Sender, class Args>
void AttachHook(Event<Sender, Args>& event, EventHook<Sender, Args>& hook);

template <class Method>
struct MemberHandler;
template <class Owner, class SenderType, class ArgsType>
struct MemberHandler<void (Owner::*)(SenderType*, const ArgsType&)> {
  using OwnerType = Owner;
  using Sender = SenderType;
  using Args = ArgsType;
};

// A hook that calls one member handler of its owner, e.g.
// `MemberHook<&OrvoMenuForm::Menu_Leave> leave_hook{*this};`.
template <auto HANDLER>
class MemberHook final : public EventHook<typename MemberHandler<decltype(HANDLER)>::Sender,
                                          typename MemberHandler<decltype(HANDLER)>::Args> {
  using Handler = MemberHandler<decltype(HANDLER)>;

 public:
  explicit MemberHook(typename Handler::OwnerType& owner) : m_owner(&owner) {}
  void Handle(typename Handler::Sender* sender, const typename Handler::Args& e) override {
    (m_owner->*HANDLER)(sender, e);
  }

 private:
  typename Handler::OwnerType* m_owner;
};

}  // namespace detail

// An ordered list of handlers. Raise() calls them in order of attachment. A handler may detach
// any handler (itself included), attach new ones (they first run at the next Raise), or destroy
// the object that owns the event: the handlers still pending in that Raise are then skipped.
// An event costs one pointer and no allocation until its first handler attaches: a widget has
// many events and most of them never get a handler. A library hook attached first costs none.
template <class Sender, class Args>
class Event {
 public:
  using Handler = std::function<void(Sender* sender, const Args& e)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    if (State* state = AsState()) {
      state->alive = false;
      Release(state);
    }
  }

  // Attaches h and returns the id that Remove takes. An empty function is ignored (id 0).
  int operator+=(Handler h) {
    if (!h) return 0;
    State& state = MakeState();
    const int id = ++state.last_id;
    state.slots.push_back(std::make_shared<Slot>(Slot{id, std::move(h), true}));
    return id;
  }

  void Remove(int id) {
    State* state = AsState();
    if (!state) return;
    auto& slots = state->slots;
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->attached = false;
        slots.erase(it);
        return;
      }
    }
  }

  void Raise(Sender* sender, const Args& e) {
    State* state = AsState();
    if (!state) {
      // A lone hook is the whole list: nothing of the event is touched after it, since it may
      // destroy the event's owner.
      if (Hook* hook = AsHook()) hook->Handle(sender, e);
      return;
    }
    if (!state->hook && state->slots.empty()) return;
    // The hold and the copy keep the handlers and the event's state alive even if a handler
    // destroys the owner; handlers attached meanwhile wait for the next Raise.
    const Hold hold(state);
    const std::vector<std::shared_ptr<Slot>> snapshot = state->slots;
    if (state->hook) state->hook->Handle(sender, e);
    for (const auto& slot : snapshot) {
      if (!state->alive) return;
      if (slot->attached) slot->handler(sender, e);
    }
  }

  bool Empty() const {
    if (const State* state = AsState()) return !state->hook && state->slots.empty();
    return AsHook() == nullptr;
  }

 private:
  using Hook = detail::EventHook<Sender, Args>;
  friend void detail::AttachHook<>(Event& event, Hook& hook);

  struct Slot {
    int id;
    Handler handler;
    bool attached;
  };
  // Made when a handler attaches. Owned by the event and by each Raise in progress.
  struct State {
    Hook* hook = nullptr;  // a hook attached before any handler; it runs first
    std::vector<std::shared_ptr<Slot>> slots;
    int last_id = 0;
    int holders = 1;    // the event, plus each Raise in progress
    bool alive = true;  // false once the event is destroyed
  };
  class Hold {
   public:
    explicit Hold(State* state) : m_state(state) { ++state->holders; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { Release(m_state); }

   private:
    State* m_state;
  };

  static void Release(State* state) {
    if (--state->holders == 0) delete state;
  }

  // One word holds nothing, a lone hook, or the state: hooks and states are at least
  // pointer-aligned, so the lowest bit tells which.
  static constexpr std::uintptr_t STATE_BIT = 1;
  State* AsState() const {
    return (m_word & STATE_BIT) != 0 ? reinterpret_cast<State*>(m_word & ~STATE_BIT) : nullptr;
  }
  Hook* AsHook() const {
    return (m_word & STATE_BIT) == 0 ? reinterpret_cast<Hook*>(m_word) : nullptr;
  }
  State& MakeState() {
    if (State* state = AsState()) return *state;
    auto* state = new State;
    state->hook = AsHook();
    m_word = reinterpret_cast<std::uintptr_t>(state) | STATE_BIT;
    return *state;
  }
  void Attach(Hook& hook) {
    if (m_word == 0) {
      m_word = reinterpret_cast<std::uintptr_t>(&hook);
      return;
    }
    // Behind other handlers it waits its turn like them.
    *this += [&hook](Sender* sender, const Args& e) { hook.Handle(sender, e); };
  }

  std::uintptr_t m_word = 0;
};

template <class Sender, class Args>
void detail::AttachHook(Event<Sender, Args>& event, EventHook<Sender, Args>& hook) {
  event.Attach(hook);
}

}  // namespace Kelmo

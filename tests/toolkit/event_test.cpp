// Events that mix the library's own hooks with a host's handlers: order of attachment, handlers
// attached or the owner destroyed while a hook runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kelmo/event.hpp>

namespace {

using Kelmo::detail::AttachHook;
using Lines = std::vector<std::string>;

// What an event belongs to: destroying it destroys the event.
struct Owner {
  // The event lives inside the owner, so resetting an Owner ends the event with it.
  Kelmo::Event<Owner, Kelmo::EventArgs> Changed;
};

// A hook that logs its name and then does whatever the test asks of it.
class LoggingHook final : public Kelmo::detail::EventHook<Owner, Kelmo::EventArgs> {
 public:
  // `then` may be empty, in which case the hook only logs.
  LoggingHook(Lines& log, std::function<void()> then = {}) : m_log(&log), m_then(std::move(then)) {}
  void Handle(Owner*, const Kelmo::EventArgs&) override {
    m_log->push_back("hook");
    // The log line is written before `then` runs, so it is still recorded when `then` destroys the
    // owner.
    if (m_then) m_then();
  }

 private:
  Lines* m_log;
  std::function<void()> m_then;
};

// The handler holds `log` by reference, so the log has to outlive every raise of the event.
std::function<void(Owner*, const Kelmo::EventArgs&)> Logs(Lines& log, std::string name) {
  return [&log, name](Owner*, const Kelmo::EventArgs&) { log.push_back(name); };
}

// Each case gets its own log, owner and hook, so the cases cannot see one another's attachments.
TEST(EventTest, HooksRunInOrderOfAttachmentLikeHandlers) {
  struct Case {
    const char* wiring;
    std::function<void(Owner&, LoggingHook&, Lines&)> attach;
    Lines raised;
  };
  const std::vector<Case> cases = {
      {"hook alone", [](Owner& o, LoggingHook& h, Lines&) { AttachHook(o.Changed, h); }, {"hook"}},
      {"hook, then a handler",
       [](Owner& o, LoggingHook& h, Lines& log) {
         AttachHook(o.Changed, h);
         o.Changed += Logs(log, "a");
       },
       {"hook", "a"}},
      {"a handler, then the hook",
       [](Owner& o, LoggingHook& h, Lines& log) {
         o.Changed += Logs(log, "a");
         AttachHook(o.Changed, h);
       },
       {"a", "hook"}},
      {"hook, a handler detached again, another handler",
       [](Owner& o, LoggingHook& h, Lines& log) {
         AttachHook(o.Changed, h);
         // The value that += returns is what Remove takes; dropping "a" leaves "b" running after
         // the hook, still in order of attachment.
         o.Changed.Remove(o.Changed += Logs(log, "a"));
         o.Changed += Logs(log, "b");
       },
       {"hook", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wiring);
    Lines log;
    Owner owner;
    LoggingHook hook(log);
    EXPECT_TRUE(owner.Changed.Empty());
    c.attach(owner, hook, log);
    // Attaching a hook on its own is enough to make the event non-empty, just as a handler would.
    EXPECT_FALSE(owner.Changed.Empty());
    owner.Changed.Raise(&owner, {});
    EXPECT_EQ(log, c.raised);
  }
}

TEST(EventTest, AHookThatDestroysTheOwnerEndsTheRaise) {
  for (const bool with_handler : {false, true}) {
    SCOPED_TRACE(with_handler ? "a handler after the hook" : "the hook alone");
    Lines log;
    auto owner = std::make_unique<Owner>();
    // The hook resets the only pointer to the owner, destroying the event in the middle of its own
    // raise.
    LoggingHook hook(log, [&owner] { owner.reset(); });
    AttachHook(owner->Changed, hook);
    if (with_handler) owner->Changed += Logs(log, "a");
    // The raise goes through a raw pointer kept apart from `owner`, because the hook sets `owner`
    // to null during the raise.
    Owner* raising = owner.get();
    raising->Changed.Raise(raising, {});
    // Only "hook" is logged: handler "a" never runs once the owner is gone.
    EXPECT_EQ(log, Lines{"hook"});
    EXPECT_EQ(owner, nullptr);
  }
}

TEST(EventTest, HandlersAttachedByAHookFirstRunAtTheNextRaise) {
  for (const bool with_handler : {false, true}) {
    SCOPED_TRACE(with_handler ? "a handler after the hook" : "the hook alone");
    Lines log;
    Owner owner;
    bool attached = false;
    // The `attached` flag makes sure only one "new" handler is added, even though the hook runs on
    // both raises.
    LoggingHook hook(log, [&] {
      if (!attached) owner.Changed += Logs(log, "new");
      attached = true;
    });
    AttachHook(owner.Changed, hook);
    if (with_handler) owner.Changed += Logs(log, "a");
    owner.Changed.Raise(&owner, {});
    // The handler added during the first raise does not run in that same raise.
    EXPECT_EQ(log, with_handler ? (Lines{"hook", "a"}) : Lines{"hook"});
    log.clear();
    owner.Changed.Raise(&owner, {});
    // "new" runs last because it was attached after the hook and "a".
    EXPECT_EQ(log, with_handler ? (Lines{"hook", "a", "new"}) : (Lines{"hook", "new"}));
  }
}

}  // namespace

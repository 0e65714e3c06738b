// The diagnostic channel and the always-on invariant check.
#include "toolkit/diagnostics.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "kelmo/diagnostics.hpp"

namespace Kelmo {
namespace {

std::function<void(const std::string&)>& Handler() {
  // Never destroyed: a host's static objects may still cause diagnostics at exit, after every
  // static made later than they are gone.
  static auto* handler = new std::function<void(const std::string&)>;
  return *handler;
}

}  // namespace

void SetDiagnosticHandler(std::function<void(const std::string&)> handler) {
  Handler() = std::move(handler);
}

void ReportDiagnostic(const std::string& message) { detail::Diagnose(message); }

namespace detail {

void Diagnose(const std::string& message) {
  // A copy, so a handler that replaces itself does not destroy the function while it runs.
  const auto handler = Handler();
  if (handler) {
    handler(message);
    return;
  }
  std::fprintf(stderr, "kelmo: %s\n", message.c_str());
}

void CheckFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "kelmo: internal check failed: %s at %s:%d\n", expression, file, line);
  std::abort();
}

}  // namespace detail
}  // namespace Kelmo

// Internal: reporting a caller's mistake, and checking the library's own invariants.
#pragma once

#include <string>

namespace Kelmo::detail {

// Sends one line to the host's diagnostic handler (default: stderr after "kelmo: ").
void Diagnose(const std::string& message);

// Prints the failed expression with its place and aborts: for broken invariants of our own,
// never for a caller's mistake.
[[noreturn]] void CheckFailed(const char* expression, const char* file, int line);

}  // namespace Kelmo::detail

#define KELMO_CHECK(expr) \
  ((expr) ? static_cast<void>(0) : ::Kelmo::detail::CheckFailed(#expr, __FILE__, __LINE__))

// The library's one channel for a caller's mistakes.
#pragma once

#include <functional>
#include <string>

#include "kelmo/export.hpp"

namespace Kelmo {

// Receives one bare message per mistake ("showMenu: menu 'File' is not registered; ...").
// nullptr restores the default, which writes "kelmo: " + message + newline to stderr.
KELMO_API void SetDiagnosticHandler(std::function<void(const std::string&)> handler);

// Sends one bare message to the diagnostic handler, as the library does for a caller's mistake.
// For display backends and other extensions, so that their reports reach the host the same way.
KELMO_API void ReportDiagnostic(const std::string& message);

}  // namespace Kelmo

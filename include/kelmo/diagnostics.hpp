// The library's one channel for a caller's mistakes.
#pragma once

#include <functional>
#include <string>

namespace Kelmo {

// Receives one bare message per mistake ("showMenu: menu 'File' is not registered; ...").
// nullptr restores the default, which writes "kelmo: " + message + newline to stderr.
void SetDiagnosticHandler(std::function<void(const std::string&)> handler);

}  // namespace Kelmo

// Internal: the one wording for a call that names a menu nobody registered.
#pragma once

#include <string>

#include "toolkit/diagnostics.hpp"

namespace Kelmo::detail {

inline void ReportUnknownMenu(const std::string& call, const std::string& name) {
  Diagnose(call + ": menu '" + name + "' is not registered; call newMenu first");
}

}  // namespace Kelmo::detail

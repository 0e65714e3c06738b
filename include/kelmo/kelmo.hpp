// Kelmo: picture menus for desktop applications. The one include a host needs.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/desktop.hpp"
#include "kelmo/diagnostics.hpp"
#include "kelmo/event.hpp"
#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"
#include "kelmo/menu_bar.hpp"
#include "kelmo/menu_form.hpp"
#include "kelmo/menu_item.hpp"
#include "kelmo/menu_manager.hpp"
#include "kelmo/menu_state.hpp"
#include "kelmo/timer.hpp"

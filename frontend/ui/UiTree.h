#pragma once
// The engine's flattened UI (engine/ui/UiTree.h) under the names the front end draws and presses with.
#include "engine/ui/UiTree.h"
#include "frontend/ui/UiLayout.h"

namespace frontend {
using engine::UiElement;
using engine::UiTree;
} // namespace frontend

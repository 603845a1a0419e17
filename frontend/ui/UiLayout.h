#pragma once
// The engine's UI layout (engine/ui/UiLayout.h) under the names the front end draws with.
#include "engine/ui/UiLayout.h"

namespace frontend {
using engine::CanvasFit;
using engine::fitCanvas;
using engine::layoutRect;
using engine::Rect;
using engine::toScreen;
} // namespace frontend

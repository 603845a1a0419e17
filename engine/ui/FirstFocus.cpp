/*
 * Registers the control reference for reflection under the name "control".
 */
#include "engine/ui/FirstFocus.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void FirstFocus::reflect(TypeBuilder<FirstFocus>& t) { t.field("control", &FirstFocus::control); }

} // namespace engine

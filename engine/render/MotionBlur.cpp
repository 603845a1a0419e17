/*
 * Registers the blur amount for reflection, limited to 0 to 0.95.
 */
#include "engine/render/MotionBlur.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void MotionBlur::reflect(TypeBuilder<MotionBlur>& t) { t.field("blurAmount", &MotionBlur::blurAmount).range(0, 0.95); }

} // namespace engine

#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize).range(1, 400);
    t.field("colour", &Text::colour);
    t.field("alignment", &Text::alignment).range(0, 2);
    t.field("worldSpace", &Text::worldSpace);
}

} // namespace engine

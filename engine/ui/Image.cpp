#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("colour", &Image::colour);
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod).range(0, 3);
    t.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

} // namespace engine

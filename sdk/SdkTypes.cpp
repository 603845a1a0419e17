#include "sdk/SdkTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace sdk {
void registerSdkTypes(engine::TypeRegistry&) {}
}

/*
 * Makes ConsentSplash known to the caller's type registry under that same name.
 */
#include "sdk/SdkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/splash/ConsentSplash.h"

namespace sdk {

void registerSdkTypes(engine::TypeRegistry& types) { types.add<ConsentSplash>("ConsentSplash"); }

} // namespace sdk

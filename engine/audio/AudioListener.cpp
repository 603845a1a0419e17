/*
 * Registers the listener type with no fields, properties or operations.
 */
#include "engine/audio/AudioListener.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AudioListener::reflect(TypeBuilder<AudioListener>&) {}

} // namespace engine

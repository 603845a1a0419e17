/*
 * Plays the slide source on request but lets a running sound finish, so frequent calls do not
 * restart it.
 */
#include "game/setpieces/soundplay.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void soundplay::reflect(engine::TypeBuilder<soundplay>& t) {
    t.field("slide", &soundplay::slide);
    t.op("soundplayu", &soundplay::soundplayu);
}

void soundplay::soundplayu() {
    if (slide && !slide->isPlaying()) slide->play();
}

} // namespace game

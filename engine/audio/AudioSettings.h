#pragma once

namespace engine {

/// Process-wide audio state: survives scene loads. The front end applies it to every sound.
struct AudioSettings {
    float volume = 1;    ///< global volume, 0..1
    bool paused = false; ///< global pause of every audio source
};

} // namespace engine

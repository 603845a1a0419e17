// The animation text of scene files: clip tracks, events, animator states and transitions. The first byte
// picks the form, the rest is its text.
// seeds:
#include "engine/anim/AnimationText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::text(data + 1, size - 1);
    std::string error;
    bool ok = false;
    switch (data[0] % 4) {
    case 0: {
        engine::AnimationTrack track;
        ok = engine::parseTrack(text, track, error);
        break;
    }
    case 1: {
        engine::AnimationEvent event;
        ok = engine::parseEvent(text, event, error);
        break;
    }
    case 2: {
        engine::StateSpec state;
        ok = engine::parseState(text, state, error);
        break;
    }
    default: {
        engine::TransitionSpec transition;
        ok = engine::parseTransition(text, transition, error);
    }
    }
    if (ok == !error.empty()) __builtin_trap(); // a failure always says why, a success says nothing
    return 0;
}

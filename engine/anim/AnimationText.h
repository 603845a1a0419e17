#pragma once
// Parsers for the compact text that scene files use for clips and animator state machines (the forms are
// documented on AnimationClip and Animator). Each returns false with a message and leaves `out` unusable.
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// "Idle:idleClip" (a state that plays clip idleClip) or "Idle" (a state that plays nothing).
struct StateSpec {
    std::string name;
    std::string clip;
};

/// "Idle->Open when open=true"; from is "*" for any state.
struct TransitionSpec {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

bool parseTrack(std::string_view text, AnimationTrack& out, std::string& error);
bool parseEvent(std::string_view text, AnimationEvent& out, std::string& error);
bool parseState(std::string_view text, StateSpec& out, std::string& error);
bool parseTransition(std::string_view text, TransitionSpec& out, std::string& error);

} // namespace engine

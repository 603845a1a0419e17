#pragma once
// Internal: runs a script callback and turns an exception into an error-log line.
#include <exception>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

template <class F>
void Component::guarded(const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        world().log().error(std::string(callback) + " of " + describe() + " failed: " + e.what());
    }
}

} // namespace engine

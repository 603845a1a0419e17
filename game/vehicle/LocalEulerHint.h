#pragma once
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

/// The local Euler angles a spinner last wrote to its object. Read back from the rotation, an angle that
/// passes 90° about X folds back (X 100 reads as X 80 with Y and Z turned half round), so a script that
/// adds to the "current" angle every frame would stall there; while the object still has the rotation the
/// script wrote, the written angles are the current ones.
class LocalEulerHint {
public:
    /// The object's local Euler angles (degrees): the ones last written, unless something turned it since.
    engine::Vec3 read(const engine::GameObject& object) const;
    /// Sets the object's local rotation from Euler angles (degrees) and remembers them, each wrapped to 0..360.
    void write(engine::GameObject& object, const engine::Vec3& degrees);

private:
    engine::Vec3 m_degrees{0};
    engine::Quat m_written{1, 0, 0, 0};
    bool m_has = false;
};

} // namespace game

#pragma once
// Internal: work that rides on the Bullet world's steps.

namespace physics::detail {

class WorldImpl;
struct BodyEntry;

/// Something the world steps along with its bodies (the raycast vehicles). The world calls its hooks and
/// knows nothing else of them, so the hook's side depends on the world and never the other way round.
class StepHook {
public:
    virtual ~StepHook() = default;
    /// Bullet is up to date with the scene (each flush): attach to or let go of bodies as they now are.
    virtual void sync(WorldImpl& world) = 0;
    /// Just before Bullet steps `seconds` (s).
    virtual void beforeStep(float seconds) = 0;
    /// After the step, with the bodies' poses pulled back and before the step's contact events.
    virtual void afterStep() = 0;
    /// body is leaving the world: let go of it.
    virtual void bodyRemoved(const BodyEntry& body) = 0;
    /// The world is going away: let go of it and of everything in it.
    virtual void worldGone() = 0;
};

} // namespace physics::detail

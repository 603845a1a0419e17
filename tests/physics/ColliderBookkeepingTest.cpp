// What the physics world keeps of the scene's colliders: many coming and going at once, moves that are
// still waiting for the next step when their collider leaves, and a physics world that goes before the scene.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ColliderBookkeepingTest : public PhysicsFixture {
protected:
    /// What a ray straight down through (x, z) meets first, or null.
    engine::GameObject* below(float x, float z) {
        physics::RaycastHit hit;
        return physics.raycast({x, 50, z}, {0, -1, 0}, 100, &hit) ? hit.object.get() : nullptr;
    }
};

TEST_F(ColliderBookkeepingTest, ManyStaticCollidersLeaveAndTheRestStayWhereTheyWereMoved) {
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < 200; ++i) {
        boxes.push_back(&object("Box" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0}));
        box(*boxes.back(), {1, 1, 1});
    }
    steps(1);
    ASSERT_EQ(physics.colliderCount(), 200u);
    // Every other box moves 10 m along z; then most boxes leave, moved ones among them, before the next step.
    for (int i = 0; i < 200; i += 2)
        boxes[static_cast<std::size_t>(i)]->setPosition({3.0f * static_cast<float>(i), 0, 10});
    for (int i = 0; i < 150; ++i) world->destroyImmediate(*boxes[static_cast<std::size_t>(i)]);
    steps(1);

    EXPECT_EQ(physics.colliderCount(), 50u);
    for (int i = 0; i < 200; ++i) {
        const float x = 3.0f * static_cast<float>(i);
        const bool kept = i >= 150, moved = i % 2 == 0;
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(below(x, 10), kept && moved ? boxes[static_cast<std::size_t>(i)] : nullptr);
        EXPECT_EQ(below(x, 0), kept && !moved ? boxes[static_cast<std::size_t>(i)] : nullptr);
    }
    // The ones left still follow their objects.
    boxes[199]->setPosition({0, 0, -20});
    steps(1);
    EXPECT_EQ(below(0, -20), boxes[199]);
}

TEST(PhysicsWorldGoneFirst, ItsObjectsMoveOnAsPlainObjects) {
    engine::TypeRegistry types;
    engine::registerEngineTypes(types);
    physics::registerPhysicsTypes(types);
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::World world(types, engine::Services{log, store, platform});
    auto physics = std::make_unique<physics::PhysicsWorld>();
    physics->attach(world);
    engine::GameObject& wall = world.createObject("Wall");
    auto& collider = wall.addComponent<physics::BoxCollider>();
    engine::GameObject& lift = world.createObject("Lift");
    auto& body = lift.addComponent<physics::Rigidbody>();
    body.setKinematic(true);
    world.frame(engine::Time::kFixedStep);
    ASSERT_TRUE(collider.isSimulated() && body.isSimulated());

    physics->detach(world);
    physics.reset();
    wall.setPosition({1, 2, 3}); // nothing of the gone physics world may be told of these
    lift.setPosition({4, 5, 6});
    world.frame(engine::Time::kFixedStep);
    EXPECT_FALSE(collider.isSimulated());
    EXPECT_FALSE(body.isSimulated());
    EXPECT_EQ(lift.position(), engine::Vec3(4, 5, 6));
}

} // namespace
} // namespace physics_test

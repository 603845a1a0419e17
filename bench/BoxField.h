#pragma once
// A level-sized world for the scaling benchmarks: a ground slab, a grid of static 2 m boxes, two trigger
// volumes and 16 loose 1 m boxes dropped among the grid, once through the game's engine and physics
// layers and once written against Bullet alone, object for object the same.
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Time.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsTypes.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace benchsupport {

/// Where everything stands: the same numbers for both worlds.
struct BoxFieldLayout {
    static constexpr int kLoose = 16;
    static constexpr float kSpacing = 4; ///< m between the static boxes' centres

    explicit BoxFieldLayout(int staticBoxes)
        : count(staticBoxes), side(static_cast<int>(std::ceil(std::sqrt(count)))) {}

    engine::Vec3 staticBox(int i) const {
        const float half = static_cast<float>(side - 1) / 2;
        return {(static_cast<float>(i % side) - half) * kSpacing, 1, (static_cast<float>(i / side) - half) * kSpacing};
    }
    /// Dropped from 3 to 6 m over the middle of the grid, half of them onto box edges so they tumble.
    static engine::Vec3 loose(int i) {
        return {-6.0f + 3.0f * static_cast<float>(i % 4) + 0.5f, 3.0f + 0.2f * static_cast<float>(i),
                -6.0f + 3.0f * static_cast<float>(i / 4)};
    }
    static engine::Vec3 trigger(int i) { return {i == 0 ? -4.0f : 4.0f, 2, 0}; }

    static constexpr float kStaticSize = 2, kLooseSize = 1;
    static constexpr float kGroundSize = 2000, kTriggerSize = 6;

    int count;
    int side;
};

/// An engine world with physics and the engine's and physics' component types, as the game sets one up.
struct GamePhysicsWorld {
    GamePhysicsWorld() {
        engine::registerEngineTypes(types);
        physics::registerPhysicsTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
    }

    physics::PhysicsWorld physics; // outlives the world, as in the game
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
};

/// The world through the game's layers: engine objects with BoxCollider and Rigidbody components.
class GameBoxField : public GamePhysicsWorld {
public:
    explicit GameBoxField(int staticBoxes) {
        const BoxFieldLayout layout(staticBoxes);
        box("Ground", {0, -0.5f, 0}, engine::Vec3(BoxFieldLayout::kGroundSize, 1, BoxFieldLayout::kGroundSize));
        for (int i = 0; i < staticBoxes; ++i)
            box("Box" + std::to_string(i), layout.staticBox(i), engine::Vec3(BoxFieldLayout::kStaticSize));
        for (int i = 0; i < 2; ++i)
            box("Zone" + std::to_string(i), BoxFieldLayout::trigger(i), engine::Vec3(BoxFieldLayout::kTriggerSize))
                .getComponent<physics::BoxCollider>()
                ->setTrigger(true);
        for (int i = 0; i < BoxFieldLayout::kLoose; ++i) {
            engine::GameObject& o = world->createObject("Loose" + std::to_string(i));
            o.setPosition(BoxFieldLayout::loose(i));
            o.addComponent<physics::Rigidbody>();
            o.addComponent<physics::BoxCollider>().setSize(engine::Vec3(BoxFieldLayout::kLooseSize));
            loose.push_back(&o);
        }
    }

    /// One engine frame of one physics step.
    void step() { world->frame(engine::Time::kFixedStep); }

    std::vector<engine::GameObject*> loose;

private:
    engine::GameObject& box(const std::string& name, const engine::Vec3& at, const engine::Vec3& size) {
        engine::GameObject& o = world->createObject(name);
        o.setPosition(at);
        o.addComponent<physics::BoxCollider>().setSize(size);
        return o;
    }
};

/// The same world on Bullet alone, with the settings the physics layer gives Bullet: statics as sleeping
/// collision objects whose bounds are never refreshed, bodies with a compound shape, the same groups and
/// masks, damping and friction, and the same order of insertion (bodies as they are enabled, colliders at
/// the first step).
class BulletBoxField {
public:
    explicit BulletBoxField(int staticBoxes)
        : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_world.setForceUpdateAllAabbs(false);
        const BoxFieldLayout layout(staticBoxes);
        for (int i = 0; i < BoxFieldLayout::kLoose; ++i) body(BoxFieldLayout::loose(i));
        fixed({0, -0.5f, 0}, btVector3(BoxFieldLayout::kGroundSize, 1, BoxFieldLayout::kGroundSize), false);
        for (int i = 0; i < staticBoxes; ++i) fixed(layout.staticBox(i), btVector3(2, 2, 2), false);
        for (int i = 0; i < 2; ++i)
            fixed(BoxFieldLayout::trigger(i), btVector3(1, 1, 1) * BoxFieldLayout::kTriggerSize, true);
        for (std::size_t i = 0; i < bodies.size(); ++i) giveShape(i);
    }
    ~BulletBoxField() {
        auto& objects = m_world.getCollisionObjectArray();
        while (objects.size() > 0) m_world.removeCollisionObject(objects[objects.size() - 1]);
    }

    void step() {
        m_world.stepSimulation(static_cast<btScalar>(engine::Time::kFixedStep), 1,
                               static_cast<btScalar>(engine::Time::kFixedStep));
    }

    std::vector<std::unique_ptr<btRigidBody>> bodies;

private:
    static constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
    static constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
    static constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
    static constexpr int kBodyTriggerGroup = btBroadphaseProxy::CharacterFilter;
    static constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;

    /// A body goes in as the layer puts it in: enabled before it has a shape, given its box at the first step.
    void body(const engine::Vec3& at) {
        auto compound = std::make_unique<btCompoundShape>(true, 0);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->forceActivationState(DISABLE_DEACTIVATION); // as the layer's bodies, which never sleep
        m_world.addRigidBody(b.get(), kDynamicGroup, btBroadphaseProxy::AllFilter);
        m_compounds.push_back(compound.get());
        m_shapes.push_back(std::move(compound));
        bodies.push_back(std::move(b));
    }

    void giveShape(std::size_t i) {
        auto box = std::make_unique<btBoxShape>(btVector3(1, 1, 1) * (BoxFieldLayout::kLooseSize / 2));
        btRigidBody& b = *bodies[i];
        m_compounds[i]->addChildShape(btTransform::getIdentity(), box.get());
        b.setFriction(0.5f);
        btVector3 inertia(0, 0, 0);
        m_compounds[i]->calculateLocalInertia(1, inertia);
        b.setMassProps(1, inertia);
        b.updateInertiaTensor();
        b.setGravity(m_world.getGravity());
        // The layer's default angular drag, 0.05 per second, as Bullet's damping for its float 0.02 s step.
        const double dt = static_cast<float>(engine::Time::kFixedStep);
        b.setDamping(0, static_cast<btScalar>(1.0 - std::pow(1.0 - double(0.05f) * dt, 1.0 / dt)));
        m_world.updateSingleAabb(&b);
        m_shapes.push_back(std::move(box));
    }

    void fixed(const engine::Vec3& at, const btVector3& size, bool trigger) {
        auto shape = std::make_unique<btBoxShape>(size / 2);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        const int mask =
            trigger ? kDynamicGroup | kKinematicGroup | kBodyTriggerGroup : kDynamicGroup | kBodyTriggerGroup;
        m_world.addCollisionObject(o.get(), trigger ? kTriggerGroup : kStaticGroup, mask);
        o->setActivationState(ISLAND_SLEEPING);
        m_shapes.push_back(std::move(shape));
        m_objects.push_back(std::move(o));
    }

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<btCompoundShape*> m_compounds;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
};

} // namespace benchsupport

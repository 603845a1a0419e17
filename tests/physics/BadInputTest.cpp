// Impossible body and collider values: a load error naming object and field, and no harm at run time.
#include <string>

#include "PhysicsFixture.h"
#include "engine/scene/JsonSceneSource.h"

namespace physics_test {
namespace {

// Feeds physics components values that cannot work, once through scene JSON and once through
// setters. The load helper wraps one component in a minimal scene, parses it and hands back the
// diagnostics; the objects built die with its local list, so each call stands alone. Setter tests
// instead read the log and then run steps, to show that the simulation carries on with a fallback.
class BadInputTest : public PhysicsFixture {
protected:
    /// Loads a scene of one object "/Thing" carrying the given component JSON.
    std::vector<engine::Diagnostic> load(const std::string& component) {
        const std::string text = R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}";
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> diagnostics;
        const bool ok = engine::JsonSceneSource::parseText(*world, "scenes/Test.json", text, roots, diagnostics);
        // Success and an empty diagnostics list must go together, so callers can judge a load by
        // the list alone.
        EXPECT_EQ(ok, diagnostics.empty());
        EXPECT_TRUE(ok || roots.empty()) << "nothing of a scene with errors is built";
        return diagnostics;
    }
};

TEST_F(BadInputTest, ImpossibleValuesAreLoadErrorsNamingObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
    };
    // With three vertices the valid indices are 0 to 2, so 5 is out of range, and two indices do
    // not fill a triangle. A mesh shape given no geometry is reported on its triangles.
    const Case cases[] = {
        {R"({"type": "Rigidbody", "fields": {"mass": -5}})", "Rigidbody.mass"},
        {R"({"type": "Rigidbody", "fields": {"mass": 0}})", "Rigidbody.mass"},
        {R"({"type": "Rigidbody", "fields": {"drag": -1}})", "Rigidbody.drag"},
        {R"({"type": "Rigidbody", "fields": {"constraints": 500}})", "Rigidbody.constraints"},
        {R"({"type": "BoxCollider", "fields": {"size": [0, 1, 1]}})", "BoxCollider.size"},
        {R"({"type": "BoxCollider", "fields": {"size": [2, -1, 1]}})", "BoxCollider.size"},
        {R"({"type": "SphereCollider", "fields": {"radius": 0}})", "SphereCollider.radius"},
        {R"({"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": -1}})", "CapsuleCollider.height"},
        {R"({"type": "MeshCollider", "fields": {"shape": "mesh"}})", "MeshCollider.triangles"},
        {R"({"type": "MeshCollider", "fields": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 5]}})",
         "MeshCollider.triangles"},
        {R"({"type": "MeshCollider", "fields": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1]}})",
         "MeshCollider.triangles"},
        {R"({"type": "MeshCollider", "fields": {"shape": "loop"}})", "MeshCollider.shape"},
        {R"({"type": "MeshCollider", "fields": {"shape": "ramp", "size": [4, 0, 6]}})", "MeshCollider.size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto diagnostics = load(c.component);
        // Exactly one: a bad value must not set off follow-up errors on other fields.
        ASSERT_EQ(diagnostics.size(), 1u);
        EXPECT_EQ(diagnostics[0].file, "scenes/Test.json");
        EXPECT_EQ(diagnostics[0].objectPath, "/Thing");
        EXPECT_EQ(diagnostics[0].field, c.field);
        EXPECT_GT(diagnostics[0].line, 0);
    }
}

TEST_F(BadInputTest, SensibleValuesLoadWithoutDiagnostics) {
    EXPECT_TRUE(load(R"({"type": "MeshCollider", "fields": {"shape": "ramp", "size": [8, 3, 12]}})").empty());
    EXPECT_TRUE(
        load(R"({"type": "MeshCollider", "fields": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 1]}})")
            .empty());
    EXPECT_TRUE(load(R"({"type": "Rigidbody", "fields": {"mass": 1200, "constraints": 112}})").empty());
}

TEST_F(BadInputTest, ABadColliderSetFromCodeIsLoggedAndLeftOutUntilFixed) {
    engine::GameObject& ground = object("Ground", {0, 0, 0});
    box(ground, {20, 1, 20});
    physics::Rigidbody& crate = cube("Crate", {0, 3, 0});
    auto* shape = crate.gameObject().getComponent<physics::BoxCollider>();
    shape->setSize({0, 1, 1});
    EXPECT_TRUE(log.containsSubstring("BoxCollider on /Crate: BoxCollider.size: every side must be above 0"));
    steps(60);
    // 60 steps of 0.02 s are 1.2 s, a free fall of about 7 m from y = 3, well past the ground.
    EXPECT_LT(crate.gameObject().position().y, -2.0f); // no collider: it fell through, nothing broke

    // The crate is far below the ground by now, so it has to be lifted back before its repaired
    // collider can land on anything.
    crate.teleport({0, 3, 0}, engine::Quat(1, 0, 0, 0));
    shape->setSize({1, 1, 1});
    steps(60);
    // The ground's top is at 0.5 and the crate's half height is 0.5, which puts its centre at 1.
    EXPECT_NEAR(crate.gameObject().position().y, 1.0f, 0.05f); // resting on the ground again
}

TEST_F(BadInputTest, ABadMassSetFromCodeIsLoggedAndSimulatesWithOneKilogram) {
    engine::GameObject& o = object("Car", {0, 10, 0});
    // The mass is set while the object is inactive, so the body enters the simulation with the bad
    // value already in place.
    o.setActive(false);
    auto& rb = o.addComponent<physics::Rigidbody>();
    rb.setMass(-3);
    o.setActive(true);
    EXPECT_TRUE(log.containsSubstring("Rigidbody on /Car: Rigidbody.mass:"));
    rb.addForce({2, 0, 0}, physics::ForceMode::Impulse);
    steps(1);
    // An impulse of 2 divided by 1 kg gives 2 m/s; using -3 would push the car backwards.
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
    // One step of gravity gives -0.1962 m/s whatever the mass, so this shows the body falls
    // normally.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f);
}

} // namespace
} // namespace physics_test

// Cameras and generated meshes as the front end reads them.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "tests/models/ModelWorld.h"

namespace modeltest {
namespace {

using RenderModelsTest = ModelWorld;

// Checks what code that reads the scene gets from cameras, meshes, materials, the sky and the type
// registry. The scene tests build a tree under a detached root, fill component fields by name and
// then install it; references taken beforehand are compared with what the world reports
// afterwards. A bad shape or material name must be logged while the mesh still gets a usable
// fallback. The sky and registry tests need no scene tree.
TEST_F(RenderModelsTest, CamerasDrawByDepthAndOnlyWhenActiveAndEnabled) {
    auto rig = detached("Rig");
    auto& chase = add<Camera>(child(*rig, "Chase"), {{"depth", Value(0.0f)}});
    auto& hud = add<Camera>(child(*rig, "Hud"), {{"depth", Value(5.0f)}});
    auto& top = add<Camera>(child(*rig, "Top"), {{"depth", Value(-1.0f)}});
    auto& mirror = add<Camera>(child(*rig, "Mirror"), {{"depth", Value(0.0f)}});
    GameObject& root = install(std::move(rig));
    // Depth sorts ascending as -1, 0, 0, 5, although Top was added third. Comparing pointers also
    // shows that install keeps the very components these references name.
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{&top, &chase, &mirror, &hud})); // ties: scene order

    // Top drops out through its component's enabled flag, Hud through its object's active flag;
    // either one is enough.
    top.setEnabled(false);
    root.findChild("Hud")->setActive(false);
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{&chase, &mirror}));
    (void)hud;
}

TEST_F(RenderModelsTest, ShapeNamesMapToShapesAndAnUnknownOneIsReported) {
    EXPECT_EQ(meshShapeFromName("ramp"), MeshShape::Ramp);
    EXPECT_EQ(meshShapeFromName("water"), MeshShape::Water);
    EXPECT_EQ(meshShapeFromName("Box"), std::nullopt); // names are exact, as scene files write them

    auto track = detached("Track");
    auto& ramp = add<MeshRenderer>(child(*track, "Ramp"), {{"shape", Value(std::string("ramp"))}});
    auto& typo = add<MeshRenderer>(child(*track, "Jump"), {{"shape", Value(std::string("rmap"))}});
    install(std::move(track));
    EXPECT_EQ(ramp.shapeKind(), MeshShape::Ramp);
    EXPECT_EQ(typo.shapeKind(), MeshShape::Box);
    // Comparing the whole list also proves that the valid Ramp logged nothing.
    EXPECT_EQ(errors(), (std::vector<std::string>{"/Track/Jump: MeshRenderer.shape: unknown shape 'rmap' (" +
                                                  std::string(meshShapeNames()) + ")"}));
}

TEST_F(RenderModelsTest, MaterialsAreNamedOnceAndAMeshWithoutOneTakesItsShapesOwn) {
    for (const Material& m : materialLibrary()) {
        EXPECT_EQ(findMaterial(m.name), &m) << m.name; // every name finds itself: no two share one
        // Compared by address, so materialIndex must give the position of this very entry, not of
        // an equal copy.
        EXPECT_EQ(&materialLibrary()[static_cast<size_t>(materialIndex(m))], &m);
        EXPECT_TRUE(m.roughness >= 0 && m.roughness <= 1 && m.opacity > 0 && m.opacity <= 1) << m.name;
    }
    EXPECT_EQ(findMaterial("Asphalt"), nullptr);

    auto track = detached("Track");
    auto& road = add<MeshRenderer>(child(*track, "Road"), {{"material", Value(std::string("asphalt"))}});
    auto& lake = add<MeshRenderer>(child(*track, "Lake"), {{"shape", Value(std::string("water"))}});
    auto& post = add<MeshRenderer>(child(*track, "Post"));
    auto& typo = add<MeshRenderer>(child(*track, "Typo"), {{"material", Value(std::string("ashpalt"))}});
    // Validation works on a component still outside the world and returns its findings, so they
    // carry the field but are checked here without an object path.
    const auto problems = typo.type().validate(typo); // what a scene file that says so reports
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "material");
    EXPECT_EQ(problems[0].message, "unknown material 'ashpalt' (" + materialNames() + ")");
    EXPECT_TRUE(road.type().validate(road).empty());
    install(std::move(track));
    EXPECT_EQ(road.materialKind().name, "asphalt");
    // Lake names no material, so its water shape picks one; Post names neither shape nor material
    // and ends at plain, as Typo's unknown name does.
    EXPECT_EQ(lake.materialKind().name, "water");
    EXPECT_EQ(post.materialKind().name, "plain");
    EXPECT_EQ(typo.materialKind().name, "plain");
    EXPECT_FALSE(post.shines());
    post.setMaterial("light");
    EXPECT_TRUE(post.shines());
    post.setMaterial("neon"); // a script's bad name, once in play: logged, drawn plain
    EXPECT_EQ(post.materialKind().name, "plain");
    const auto logged = errors();
    // One entry for Typo and one for Post: the valid switch to light adds none.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "/Track/Post: MeshRenderer.material: unknown material 'neon' (" + materialNames() + ")");
}

TEST_F(RenderModelsTest, TheSkysSunDirectionFollowsElevationAndAzimuth) {
    struct Row {
        float elevation, azimuth;
        Vec3 toSun;
    };
    // Angles are in degrees: azimuth 0 looks along +z and 90 along +x. For elevation 45 and
    // azimuth 180, y is sin 45 = 0.7071 and z is cos 45 times cos 180 = -0.7071.
    for (const Row& r :
         {Row{90, 0, {0, 1, 0}}, Row{0, 0, {0, 0, 1}}, Row{0, 90, {1, 0, 0}}, Row{45, 180, {0, 0.7071f, -0.7071f}}}) {
        Sky sky;
        sky.sunElevation = r.elevation;
        sky.sunAzimuth = r.azimuth;
        const Vec3 d = sky.toSun();
        EXPECT_NEAR(glm::distance(d, r.toSun), 0, 1e-4) << r.elevation << " " << r.azimuth;
    }
}

TEST_F(RenderModelsTest, EveryModelTypeIsRegisteredWithItsFields) {
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"Animator", {"states", "transitions", "defaultState", "speed"}},
        {"AnimationClip", {"name", "length", "loop", "tracks", "events"}},
        {"AudioSource", {"clip", "volume", "pitch", "loop", "playOnAwake"}},
        {"AudioListener", {}},
        {"Camera", {"fieldOfView", "nearClip", "farClip", "depth", "clearColour"}},
        {"MeshRenderer", {"shape", "size", "colour", "emissive", "castShadows", "material", "blink", "halo"}},
        {"Light", {"colour", "intensity", "ambient", "castShadows"}},
        {"Fog", {"colour", "startDistance", "endDistance"}},
        {"Sky",
         {"sunElevation", "sunAzimuth", "sunColour", "sunIntensity", "zenithColour", "horizonColour", "groundColour",
          "ambient", "cloudCover", "cloudSpeed", "hills", "castShadows"}},
        {"ParticleEmitter",
         {"preset", "emitting", "rate", "burst", "lifetime", "direction", "speed", "spread", "sizeStart", "sizeEnd",
          "colourStart", "colourEnd", "gravity", "worldSpace", "sprite"}},
    };
    // The check runs one way: a missing or renamed field fails, an extra registered one does not.
    // AudioListener's empty list still requires the type and its create function.
    for (auto& [name, fields] : expected) {
        const TypeInfo* type = types.find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->create) << name;
        for (const char* f : fields) EXPECT_NE(type->field(f), nullptr) << name << "." << f;
    }
}

} // namespace
} // namespace modeltest

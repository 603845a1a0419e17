// Cameras and generated meshes as the front end reads them.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/models/ModelWorld.h"

namespace modeltest {
namespace {

using RenderModelsTest = ModelWorld;

TEST_F(RenderModelsTest, CamerasDrawByDepthAndOnlyWhenActiveAndEnabled) {
    auto rig = detached("Rig");
    auto& chase = add<Camera>(child(*rig, "Chase"), {{"depth", Value(0.0f)}});
    auto& hud = add<Camera>(child(*rig, "Hud"), {{"depth", Value(5.0f)}});
    auto& top = add<Camera>(child(*rig, "Top"), {{"depth", Value(-1.0f)}});
    auto& mirror = add<Camera>(child(*rig, "Mirror"), {{"depth", Value(0.0f)}});
    GameObject& root = install(std::move(rig));
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{&top, &chase, &mirror, &hud})); // ties: scene order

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
    EXPECT_EQ(errors(), (std::vector<std::string>{"/Track/Jump: MeshRenderer.shape: unknown shape 'rmap' (" +
                                                  std::string(meshShapeNames()) + ")"}));
}

TEST_F(RenderModelsTest, EveryModelTypeIsRegisteredWithItsFields) {
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"Animator", {"states", "transitions", "defaultState", "speed"}},
        {"AnimationClip", {"name", "length", "loop", "tracks", "events"}},
        {"AudioSource", {"clip", "volume", "pitch", "loop", "playOnAwake"}},
        {"AudioListener", {}},
        {"Camera", {"fieldOfView", "nearClip", "farClip", "depth", "clearColour"}},
        {"MeshRenderer", {"shape", "size", "colour", "emissive", "castShadows"}},
        {"Light", {"colour", "intensity", "ambient", "castShadows"}},
        {"Fog", {"colour", "startDistance", "endDistance"}},
    };
    for (auto& [name, fields] : expected) {
        const TypeInfo* type = types.find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->create) << name;
        for (const char* f : fields) EXPECT_NE(type->field(f), nullptr) << name << "." << f;
    }
}

} // namespace
} // namespace modeltest

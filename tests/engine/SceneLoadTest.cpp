// Loading scenes by name: when the switch happens, what survives it and what a failed load leaves behind.
#include <algorithm>

#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;
using Roots = std::vector<std::unique_ptr<GameObject>>;

/// Keeps a process-wide reference to the last one created, as the game's singleton scripts do.
struct Instance : Component {
    // Being static, it outlives each world and each test, so the fixture's constructor has to
    // reset it or a test could start with an object from an earlier one.
    static inline Ref<GameObject> current;
    static void reflect(TypeBuilder<Instance>&) {}
    // Overwrites without looking at the old value, so the last object created wins. Nothing here
    // clears it on destruction; the tests rely on the Ref itself reading as none once its object
    // is gone.
    void onCreate() override { current = &gameObject(); }
};

// Registers four named scene builders with the test's scene source. Each run of a builder makes
// new detached objects and hands them over through roots; the return value and the diagnostics
// together tell the world whether the load may go ahead.
class SceneLoad : public WorldTest {
protected:
    SceneLoad() {
        types.add<Instance>("Instance");
        Instance::current = nullptr;
        // Builds Menu > Music > Speaker. The code indexes roots[0] for the object it has just
        // pushed, which holds only while the list arrives empty.
        scenes.scenes["menu"] = [this](World&, Roots& roots, std::vector<Diagnostic>&) {
            roots.push_back(detached("Menu"));
            probe(*roots[0], "menu");
            // Only the menu scene carries an Instance, so loading level never reassigns the static
            // reference.
            roots[0]->addComponent<Instance>();
            GameObject& music = roots[0]->adoptChild(detached("Music"));
            probe(music, "music");
            // Speaker gets no probe, so it adds no events to the lists the tests compare; it shows
            // only in Music's child count.
            music.adoptChild(detached("Speaker"));
            // Runs on every build of the menu, while the tree is still detached from the world. A
            // test that loads the menu twice therefore gets its additions twice, and whatever the
            // hook captured must still be alive then.
            if (onMenuBuilt) onMenuBuilt(*roots[0]);
            return true;
        };
        scenes.scenes["level"] = [this](World&, Roots& roots, std::vector<Diagnostic>&) {
            roots.push_back(detached("Level"));
            probe(*roots[0], "level");
            probe(roots[0]->adoptChild(detached("Car")), "car");
            return true;
        };
        scenes.scenes["broken"] = [this](World&, Roots& roots, std::vector<Diagnostic>& diagnostics) {
            roots.push_back(detached("Half"));
            probe(*roots[0], "half");
            // The fields are file, object path, component field, message and line. They come out
            // in the log as "broken.json:4: /Half: Probe.label: expected a string".
            diagnostics.push_back({"broken.json", "/Half", "Probe.label", "expected a string", 4});
            return false;
        };
        // Reports a problem yet claims success: what it built must not be used either.
        scenes.scenes["sloppy"] = [this](World&, Roots& roots, std::vector<Diagnostic>& diagnostics) {
            roots.push_back(detached("Half"));
            probe(*roots[0], "half");
            diagnostics.push_back({"sloppy.json", "/Half", "Probe.label", "expected a string", 7});
            return true;
        };
    }

    // Extra set-up for the menu, empty unless a test fills it. It must be set before the menu is
    // loaded to have any effect.
    std::function<void(GameObject&)> onMenuBuilt;
};

// Loading from inside an update must not pull the scene away from under the running script, so the
// request is only noted and carried out once the frame's callbacks are done.
TEST_F(SceneLoad, RequestedLoadHappensAtTheEndOfTheFrame) {
    bool requested = false, codeAfterRequestRan = false;
    std::vector<std::string> sceneInLateUpdate;
    onMenuBuilt = [&](GameObject& root) {
        Hook& hook = root.addComponent<Hook>();
        hook.update = [&](Hook& h) {
            if (requested) return;
            requested = true;
            h.world().loadScene("level");
            codeAfterRequestRan = true;
        };
        // Late update comes after update in the same frame, so the name recorded here would
        // already be "level" if the switch happened at the request.
        hook.late = [&](Hook& h) { sceneInLateUpdate.push_back(h.world().sceneName()); };
    };
    ASSERT_TRUE(world.loadSceneNow("menu"));
    take();

    frames(1);
    EXPECT_TRUE(codeAfterRequestRan);
    EXPECT_EQ(sceneInLateUpdate, Events{"menu"}) << "the rest of the frame still runs in the old scene";
    EXPECT_EQ(world.sceneName(), "level");
    // The order is the contract: the old scene is destroyed completely before anything new is
    // created, parents come before children, and every object is created before the first is
    // enabled.
    EXPECT_EQ(take({"destroy", "create", "enable"}),
              (Events{"menu.destroy", "music.destroy", "level.create", "car.create", "level.enable", "car.enable"}));
    frames(1);
    // The filter above leaves start out; it is asked for here, after a whole frame has run in the
    // new scene.
    EXPECT_EQ(take({"start"}), (Events{"level.start", "car.start"}));
}

// Reloading the scene that is already current is a full load too, not a no-op.
TEST_F(SceneLoad, EveryLoadCreatesTheObjectsAfresh) {
    ASSERT_TRUE(world.loadSceneNow("level"));
    Ref<GameObject> old(world.find("Level"));
    // Copied out now because the old object can no longer be read through its reference after the
    // reload.
    const auto oldId = old->id();
    // Lets the first scene get through its start and updates, whose events are then dropped, so
    // the unfiltered list below holds just what the second load causes.
    frames(2);
    take();

    ASSERT_TRUE(world.loadSceneNow("level"));
    EXPECT_FALSE(old);
    ASSERT_NE(world.find("Level"), nullptr);
    // Ids are compared rather than addresses, since the new object may be given the memory the old
    // one occupied.
    EXPECT_NE(world.find("Level")->id(), oldId);
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(take(),
              (Events{"level.destroy", "car.destroy", "level.create", "car.create", "level.enable", "car.enable"}));
}

TEST_F(SceneLoad, CallsAndRoutinesOfTheOldSceneEndWithIt) {
    ASSERT_TRUE(world.loadSceneNow("menu"));
    // This reference dangles once the level has replaced the menu, so it is used for booking only,
    // before the load.
    Probe& menu = *world.find("Menu")->getComponent<Probe>();
    std::vector<std::string> trace;
    int calls = 0;
    // The routine runs up to its first wait straight away, which is why the trace has its begin at
    // frame 0 even though the scene ends before the wait does.
    menu.startRoutine(waitThenNote(&trace, &world, waitSeconds(0.5), "r"));
    menu.invoke("Later", 0.5, [&] { ++calls; });
    menu.invokeRepeating("Tick", 0.1, 0.1, [&] { ++calls; });

    world.loadScene("level");
    // Sixty frames of 1/60 s make one second, well past the 0.1 s and 0.5 s bookings. The switch
    // comes after the first frame, at about 0.017 s, when none of them is due yet.
    frames(60);
    EXPECT_EQ(trace, std::vector<std::string>{"r:begin@0"});
    EXPECT_EQ(calls, 0);
    // Shows that the bookings were removed with their owner, not just skipped when they fell due.
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SceneLoad, FailedLoadKeepsTheCurrentScene) {
    struct Case {
        const char* scene;
        const char* logged;
    };
    // One case for each way to fail: the builder returns false, it returns true but reported a
    // problem, and no builder has that name. The last has no line, path or field, and the text
    // simply leaves those parts out.
    const Case cases[] = {
        {"broken", "Scene load failed: broken.json:4: /Half: Probe.label: expected a string"},
        {"sloppy", "Scene load failed: sloppy.json:7: /Half: Probe.label: expected a string"},
        {"nowhere", "Scene load failed: nowhere.json: no such scene"},
    };
    ASSERT_TRUE(world.loadSceneNow("menu"));
    Ref<GameObject> menu(world.find("Menu"));
    frames(1);
    for (const Case& c : cases) {
        // Both records are emptied for each case, so that nothing left by an earlier failure can
        // satisfy the checks.
        take();
        log.clear();
        // The queued load has no caller to answer to, so its failure is checked through the log
        // and loadErrors(); the immediate load further down returns false and fills the caller's
        // list.
        world.loadScene(c.scene);
        frames(1);
        EXPECT_EQ(world.sceneName(), "menu") << c.scene;
        // The reference was taken before the loop, so this proves the very same object lives on,
        // not a rebuilt menu.
        EXPECT_TRUE(menu) << c.scene;
        EXPECT_EQ(world.roots().size(), 1u) << c.scene;
        // The builder did make a Half, but detached; it must be thrown away without ever joining
        // the world.
        EXPECT_EQ(world.find("Half"), nullptr) << c.scene;
        EXPECT_EQ(take({"create", "enable", "destroy", "disable"}), Events{}) << c.scene << ": nothing of it ran";
        EXPECT_TRUE(log.contains(c.logged)) << c.scene;
        EXPECT_FALSE(world.loadErrors().empty()) << c.scene;

        std::vector<Diagnostic> diagnostics;
        EXPECT_FALSE(world.loadSceneNow(c.scene, &diagnostics)) << c.scene;
        EXPECT_EQ(diagnostics.size(), 1u) << c.scene;
    }
    ASSERT_TRUE(world.loadSceneNow("level"));
    EXPECT_TRUE(world.loadErrors().empty()) << "a good load clears the last failure";
}

TEST_F(SceneLoad, WithoutASceneSourceEveryLoadFails) {
    // The fixture's menu builder still exists but can no longer be reached, so even a known name
    // has to fail with a diagnostic.
    world.setSceneSource(nullptr);
    std::vector<Diagnostic> diagnostics;
    EXPECT_FALSE(world.loadSceneNow("menu", &diagnostics));
    // Must stop the test on a wrong size, because the next line indexes the first entry.
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].message, "no scene source is set up");
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    ASSERT_TRUE(world.loadSceneNow("menu"));
    GameObject& music = *world.find("Music");
    music.setPosition({3, 0, 0});
    // Music is a child of Menu at this point. It has to be detached from it, or it would be
    // destroyed along with its parent at the next load.
    world.dontDestroyOnLoad(music);
    EXPECT_EQ(music.parent(), nullptr) << "kept objects become roots";
    Ref<GameObject> kept(&music);
    frames(1);
    take();

    ASSERT_TRUE(world.loadSceneNow("level"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->childCount(), 1);
    EXPECT_EQ(kept->position(), Vec3(3, 0, 0));
    EXPECT_EQ(world.find("Music"), kept.get());
    EXPECT_EQ(world.find("Menu"), nullptr);
    // Music must show neither event: surviving means being left alone, not being switched off and
    // on around the load.
    EXPECT_EQ(take({"destroy", "disable"}), Events{"menu.destroy"});
    // The rebuilt menu brings a second object named Music, so the checks after this go through the
    // reference and not through a find by name.
    ASSERT_TRUE(world.loadSceneNow("menu"));
    EXPECT_TRUE(kept) << "and across every later load";
    frames(2);
    // One update from the frame before the first load and two from the frames after the second.
    // The loads neither reset the component nor run extra updates.
    EXPECT_EQ(kept->getComponent<Probe>()->updates, 3);
}

// Keeps the order of the input, which the tests compare too. The cast is unchecked, so pass only
// lists that were searched for Probe.
std::vector<std::string> labels(const std::vector<Component*>& probes) {
    std::vector<std::string> out;
    for (Component* c : probes) out.push_back(static_cast<Probe*>(c)->label);
    return out;
}

// The finds' indexes let go of a whole scene at once (and of a big subtree): what is left is found, in order.
TEST_F(SceneLoad, FindsSeeTheNewSceneAndTheKeptObjectsOnly) {
    onMenuBuilt = [this](GameObject& menu) {
        GameObject& props = menu.adoptChild(detached("Props"));
        for (int i = 0; i < 100; ++i) {
            GameObject& prop = props.adoptChild(detached("Prop" + std::to_string(i)));
            prop.setTag("Prop");
            probe(prop, "prop");
        }
    };
    ASSERT_TRUE(world.loadSceneNow("menu"));
    world.find("Music")->setTag("Prop");
    world.dontDestroyOnLoad(*world.find("Music"));
    // The 100 props and Music.
    ASSERT_EQ(world.findAllWithTag("Prop").size(), 101u);
    ASSERT_TRUE(world.loadSceneNow("level"));
    EXPECT_EQ(world.findAllWithTag("Prop"), std::vector<GameObject*>{world.find("Music")});
    // The kept object was there first and stays ahead of the new scene's objects, which follow
    // parent before child.
    EXPECT_EQ(labels(world.findComponents(typeid(Probe), false)), (std::vector<std::string>{"music", "level", "car"}));

    ASSERT_TRUE(world.loadSceneNow("menu")); // props again; then the whole Props subtree goes at once
    world.destroyImmediate(*world.find("Props"));
    // Only the kept Music was tagged; the one built with the second menu was not.
    EXPECT_EQ(world.findAllWithTag("Prop").size(), 1u);
    EXPECT_EQ(labels(world.findComponents(typeid(Probe), false)), (std::vector<std::string>{"music", "menu", "music"}));
    world.destroyImmediate(*world.find("Menu")); // and a small one, one by one
    // Added after the removals, it must still be listed last, not in a place that a removed
    // component left free.
    probe(make("Late"), "late");
    EXPECT_EQ(labels(world.findComponents(typeid(Probe), false)), (std::vector<std::string>{"music", "late"}));
}

TEST_F(SceneLoad, StaticReferencesToTheOldSceneReadNoneAfterALoad) {
    ASSERT_TRUE(world.loadSceneNow("menu"));
    ASSERT_TRUE(Instance::current);
    ASSERT_TRUE(world.loadSceneNow("level"));
    // The level has no Instance to overwrite the static, so it reads none purely because its
    // object was destroyed.
    EXPECT_FALSE(Instance::current);
    // Using the dead reference throws; it does not reach into freed memory.
    EXPECT_THROW(Instance::current->name(), MissingReference);
    ASSERT_TRUE(world.loadSceneNow("menu"));
    EXPECT_EQ(Instance::current.get(), world.find("Menu")) << "the new scene's object takes the static over";
}

} // namespace
} // namespace enginetest

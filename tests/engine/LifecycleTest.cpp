// Component lifecycle: the order of creation, activation, first frame, ticks, deactivation and destruction.
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;

// Checks which callbacks components receive, and in what order, from installation to destruction.
// Probes write "label.event" into the fixture's journal, and take() returns the entries and
// empties it, so each comparison covers only what happened since the previous take. Trees built
// detached stay silent until install, while components added to active objects are created and
// enabled at once. Later tests count ticks instead of reading the journal.
class Lifecycle : public WorldTest {};

TEST_F(Lifecycle, InstalledRootsRunAllCreationsThenAllEnablesThenFirstFrames) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(detached("A"));
    probe(*roots[0], "A");
    // The helper sets the label after addComponent returns. The entries still read "A1.create"
    // because components of a detached object are not created until install.
    probe(roots[0]->adoptChild(detached("A1")), "A1");
    roots.push_back(detached("B"));
    probe(*roots[1], "B");
    probe(*roots[1], "Bx").setEnabled(false);

    world.install(std::move(roots));
    // Creation covers the whole set of roots before the first enable, so onEnable can rely on the
    // others having been created. Bx is disabled, so it is created but not enabled.
    EXPECT_EQ(take(), (Events{"A.create", "A1.create", "B.create", "Bx.create", "A.enable", "A1.enable", "B.enable"}));

    frames(1);
    // The phases run across all objects in turn: starts, then updates, then late updates. No
    // physics step appears because one frame of 1/60 s is shorter than a step of 0.02 s.
    EXPECT_EQ(take(), (Events{"A.start", "A1.start", "B.start", "A.update", "A1.update", "B.update", "A.late",
                              "A1.late", "B.late"}));
}

TEST_F(Lifecycle, ComponentDisabledAtLoadIsCreatedOnlyAndStartsTheFrameAfterItIsEnabled) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(detached("B"));
    Probe& late = probe(*roots[0], "Bx");
    late.setEnabled(false);
    world.install(std::move(roots));
    frames(3);
    EXPECT_EQ(take(), (Events{"Bx.create"}));

    late.setEnabled(true);
    EXPECT_EQ(take(), (Events{"Bx.enable"})) << "onEnable runs at once, onStart waits for the next frame";
    frames(2);
    EXPECT_EQ(take({"create", "start"}), (Events{"Bx.start"}));
    // The first of the two frames runs onStart and also onUpdate, so both frames count.
    EXPECT_EQ(late.updates, 2);
}

TEST_F(Lifecycle, ObjectInactiveAtLoadIsCreatedWhenFirstActivated) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(detached("Hidden"));
    // Must come before install, which would otherwise create the probe immediately.
    roots[0]->setActive(false);
    probe(*roots[0], "H");
    // Taken before roots is moved from; the object itself stays where it is while its ownership
    // passes to the world.
    GameObject& hidden = *roots[0];
    world.install(std::move(roots));
    frames(2);
    EXPECT_TRUE(take().empty());

    hidden.setActive(true);
    // Activation runs creation and enabling inside the call, but onStart waits for the next frame.
    EXPECT_EQ(take(), (Events{"H.create", "H.enable"}));
    frames(1);
    EXPECT_EQ(take({"start"}), (Events{"H.start"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsSubtreeAndReactivationOnlyEnablesAgain) {
    GameObject& parent = make("P");
    probe(parent, "P");
    GameObject& child = make("C", &parent);
    probe(child, "C");
    GameObject& grandchild = make("G", &child);
    probe(grandchild, "G");
    Probe& off = probe(grandchild, "Gx");
    // Switched off before the first frame, so it has neither started nor ticked; the zero update
    // count at the end depends on this.
    off.setEnabled(false);
    frames(1);
    take();

    parent.setActive(false);
    // Parents come before their children, both here and when enabled again.
    EXPECT_EQ(take(), (Events{"P.disable", "C.disable", "G.disable"})) << "a disabled component gets no onDisable";
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());
    frames(3);
    EXPECT_TRUE(take().empty()) << "nothing ticks below an inactive parent";

    parent.setActive(true);
    EXPECT_EQ(take(), (Events{"P.enable", "C.enable", "G.enable"}));
    frames(1);
    // The journal was emptied after reactivation, so listing enable here also shows that the frame
    // does not repeat it.
    EXPECT_EQ(take({"create", "start", "enable"}), Events{}) << "no second onCreate or onStart";
    EXPECT_EQ(off.updates, 0);
}

TEST_F(Lifecycle, ComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnce) {
    GameObject& o = make("O");
    frames(1);
    o.addComponent<Probe>();
    // addComponent is called directly, so the entries carry the default label.
    EXPECT_EQ(take(), (Events{"Probe.create", "Probe.enable"}));
    frames(1);
    EXPECT_EQ(take({"start", "update"}), (Events{"Probe.start", "Probe.update"}));
}

TEST_F(Lifecycle, DeferredDestroyLetsTheFrameFinishThenDisablesThenDestroys) {
    GameObject& parent = make("P");
    probe(parent, "P");
    probe(parent, "Px").setEnabled(false);
    GameObject& child = make("C", &parent);
    probe(child, "C");
    GameObject& never = make("N", &parent);
    // Made inactive before its probe is added, so that component is never created and has nothing
    // to destroy.
    never.setActive(false);
    probe(never, "N");
    Hook& killer = make("Killer").addComponent<Hook>();
    frames(1);
    take();
    bool done = false;
    killer.update = [&](Hook& h) {
        // The request comes during the update phase, so the late entries of P and C show that the
        // subtree lives on until the frame ends.
        if (!done) h.world().destroy(parent);
        done = true;
    };

    Ref<GameObject> ref(&parent);
    frames(1);
    // The whole subtree is disabled before the first onDestroy. Px was already disabled, so it
    // gets onDestroy without an onDisable.
    EXPECT_EQ(take({"update", "late", "disable", "destroy"}),
              (Events{"P.update", "C.update", "P.late", "C.late", "P.disable", "C.disable", "P.destroy", "Px.destroy",
                      "C.destroy"}))
        << "the frame runs to its end; a component never created gets no onDestroy";
    // The reference turns false once its object is destroyed, rather than pointing at freed
    // memory.
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("P"), nullptr);
}

TEST_F(Lifecycle, SceneUnloadFiresOnDestroyOnly) {
    // The builder only returns detached roots; creation happens when the world installs them.
    scenes.scenes["one"] = [&](World&, std::vector<std::unique_ptr<GameObject>>& roots, std::vector<Diagnostic>&) {
        roots.push_back(detached("O"));
        probe(*roots[0], "O");
        probe(roots[0]->adoptChild(detached("O1")), "O1");
        return true;
    };
    scenes.scenes["two"] = [](World&, std::vector<std::unique_ptr<GameObject>>&, std::vector<Diagnostic>&) {
        return true;
    };
    ASSERT_TRUE(world.loadSceneNow("one"));
    frames(2);
    take();

    ASSERT_TRUE(world.loadSceneNow("two"));
    // Unlike a destroyed object, an unloaded scene sends no onDisable first, so cleanup that must
    // also run on unload belongs in onDestroy.
    EXPECT_EQ(take(), (Events{"O.destroy", "O1.destroy"}));
}

TEST_F(Lifecycle, EachTickRunsOncePerFrameOrStepAndNeverWhileInactiveOrDisabled) {
    Probe& live = probe(make("Live"), "L");
    Probe& disabled = probe(make("Disabled"), "D");
    disabled.setEnabled(false);
    GameObject& hidden = make("Hidden");
    Probe& inactive = probe(hidden, "I");
    hidden.setActive(false);
    Probe& stopped = probe(make("Stopped"), "S");

    // Thirty frames of 1/60 s make half a second, or 25 physics steps of 0.02 s. The stopped probe
    // therefore keeps 30 updates and 25 steps, while the live one reaches 60 and 50.
    frames(30);
    stopped.setEnabled(false);
    frames(30);

    EXPECT_EQ(live.updates, 60);
    EXPECT_EQ(live.lateUpdates, 60);
    EXPECT_EQ(live.fixedUpdates, 50) << "one second of play is 50 physics steps";
    for (const Probe* p : {&disabled, &inactive}) {
        // The counters only go up from zero, so a zero sum means each of them is zero.
        EXPECT_EQ(p->updates + p->fixedUpdates + p->lateUpdates, 0) << p->label;
    }
    EXPECT_EQ(stopped.updates, 30);
    EXPECT_EQ(stopped.lateUpdates, 30);
    EXPECT_EQ(stopped.fixedUpdates, 25);
}

// Overrides the tick callbacks only to count them and then falls through to the defaults, which is what
// a component overriding nothing runs: the engine drops it from those ticks after the first call.
struct FallThrough : Component {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    static void reflect(TypeBuilder<FallThrough>&) {}
    void onUpdate() override {
        ++updates;
        // Reaching the base version is what marks this tick as not overridden; without this call
        // the component would go on being ticked.
        Component::onUpdate();
    }
    void onFixedUpdate() override {
        ++fixedUpdates;
        Component::onFixedUpdate();
    }
    void onLateUpdate() override {
        ++lateUpdates;
        Component::onLateUpdate();
    }
};

TEST_F(Lifecycle, ComponentWithDefaultTicksIsNotTickedAgainEvenAfterReenabling) {
    // This type is not among those the fixture registers, so the test adds it itself.
    types.add<FallThrough>("FallThrough");
    auto& c = make("O").addComponent<FallThrough>();
    frames(10);
    // Switching off and on checks that enabling again does not bring back the dropped ticks.
    c.setEnabled(false);
    c.setEnabled(true);
    frames(10);
    EXPECT_EQ(c.updates, 1);
    // Ten frames last about 0.17 s, enough for several physics steps, so a count of 1 shows that
    // the later ones were skipped.
    EXPECT_EQ(c.fixedUpdates, 1);
    EXPECT_EQ(c.lateUpdates, 1);
}

} // namespace
} // namespace enginetest

// Copies of template objects, destruction (immediate and deferred), and references to destroyed things.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Events = std::vector<std::string>;

// Builds a small template whose references point both into it and out of it, which is what
// separates a remapped reference from a kept one. The tests read the order of life cycle calls
// from the events the probes record.
class Objects : public WorldTest {
protected:
    /// Crate (Linker, Probe "crate") with child Lid (Probe "lid", disabled, tag Part); Outside elsewhere.
    void buildCrate() {
        outside = &make("Outside");
        crate = &make("Crate");
        lid = &make("Lid", crate);
        lid->setTag("Part");
        lid->setLocalPosition({0, 1, 0});
        Linker& l = crate->addComponent<Linker>();
        probe(*crate, "crate");
        lidProbe = &probe(*lid, "lid");
        lidProbe->setEnabled(false);
        // One field of each kind a copy has to carry: numbers, text, a vector, single references
        // to an object and to a component, and a list of references. 2.5 is exact in a float, so
        // it can be compared with ==.
        l.number = 7;
        l.amount = 2.5f;
        l.text = "wood";
        l.offset = {1, 2, 3};
        l.target = lid;
        l.probe = lidProbe;
        l.targets = {lid, outside};
        // Throws away the events of the building itself, so that a test sees only what it causes.
        take();
    }

    // Null until buildCrate() has run. They are plain pointers: once a test destroys the lid, lid
    // and lidProbe must not be used again, only a Ref taken earlier.
    GameObject* outside = nullptr;
    GameObject* crate = nullptr;
    GameObject* lid = nullptr;
    Probe* lidProbe = nullptr;
};

TEST_F(Objects, CopyCarriesChildrenComponentsAndFieldsAndRemapsInnerReferences) {
    buildCrate();
    GameObject& copy = world.instantiate(*crate, {10, 0, 0}, quatFromEulerDegrees({0, 90, 0}));

    ASSERT_NE(&copy, crate);
    ASSERT_EQ(copy.childCount(), 1);
    GameObject& copyLid = *copy.child(0);
    EXPECT_EQ(copyLid.name(), "Lid");
    EXPECT_EQ(copyLid.tag(), "Part");
    EXPECT_EQ(copy.position(), Vec3(10, 0, 0));
    EXPECT_NEAR(copy.forward().x, 1, 1e-5f);
    // The lid sits one unit up the axis the copy is turned about, so the 90 degree turn does not
    // move it: (10, 0, 0) plus (0, 1, 0).
    EXPECT_NEAR(glm::distance(copyLid.position(), Vec3(10, 1, 0)), 0, 1e-5f);

    Linker* l = copy.getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->number, 7);
    EXPECT_EQ(l->amount, 2.5f);
    EXPECT_EQ(l->text, "wood");
    EXPECT_EQ(l->offset, Vec3(1, 2, 3));
    EXPECT_EQ(l->target.get(), &copyLid) << "a reference inside the template points into the copy";
    EXPECT_EQ(l->probe.get(), copyLid.getComponent<Probe>());
    ASSERT_EQ(l->targets.size(), 2u);
    EXPECT_EQ(l->targets[0].get(), &copyLid);
    EXPECT_EQ(l->targets[1].get(), outside) << "a reference outside the template keeps its target";
    EXPECT_FALSE(copyLid.getComponent<Probe>()->enabled());
    EXPECT_EQ(crate->getComponent<Linker>()->target.get(), lid) << "the template is unchanged";

    // Both creates come before the first enable, and there is no "lid.enable" because the disabled
    // state was copied too.
    EXPECT_EQ(take(), (Events{"crate.create", "lid.create", "crate.enable"}))
        << "the copy wakes up with its fields in place; its disabled component is only created";
}

TEST_F(Objects, CopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
    buildCrate();
    crate->setActive(false);
    // Drops the events of switching the template off, so that the empty list below speaks for the
    // copy alone.
    take();
    GameObject& copy = world.instantiate(*crate, {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(take().empty());
    copy.setActive(true);
    // The create calls were held back, not skipped: activation brings the same events in the same
    // order as a copy of an active template.
    EXPECT_EQ(take(), (Events{"crate.create", "lid.create", "crate.enable"}));
}

TEST_F(Objects, CopyUnderAParentIsPlacedInWorldSpace) {
    buildCrate();
    GameObject& holder = make("Holder");
    holder.setPosition({5, 0, 0});
    holder.setEulerAngles({0, 90, 0});
    // The pose is in world space although a parent is given. Taken as local to the holder, (1, 2,
    // 3) would end up at (8, 2, -1) and forward would point along -x, so both checks below would
    // fail.
    GameObject& copy = world.instantiate(*crate, {1, 2, 3}, quatFromEulerDegrees({0, 180, 0}), &holder);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_NEAR(glm::distance(copy.position(), Vec3(1, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(copy.forward().z, -1, 1e-5f);
    EXPECT_EQ(take(), (Events{"crate.create", "lid.create", "crate.enable"}));
}

TEST_F(Objects, CopiedButtonCallsIntoTheCopy) {
    GameObject& menu = make("Menu");
    // The recorder sits on a child of the template, so the button's listener is an inner reference
    // and has to be remapped for the copy.
    Recorder& recorder = make("Panel", &menu).addComponent<Recorder>();
    Button& button = menu.addComponent<Button>();
    button.onClick.push_back({Ref<Component>(&recorder), "Pick", 3});

    GameObject& copy = world.instantiate(menu, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(copy.getComponent<Button>()->click());
    EXPECT_TRUE(recorder.calls.empty()) << "the template's panel must not hear the copy's button";
    EXPECT_EQ(copy.child(0)->getComponent<Recorder>()->calls, Events{"Pick(3)"});
}

TEST_F(Objects, CopyingASliderIsNotAValueChange) {
    GameObject& menu = make("Menu");
    Recorder& recorder = menu.addComponent<Recorder>();
    Slider& slider = menu.addComponent<Slider>();
    // No argument is given here, so the listener receives the slider's value, as "Level(0.750000)"
    // below shows.
    slider.onValueChanged.push_back({Ref<Component>(&recorder), "Level", {}});
    slider.setValue(0.5f);
    // Setting the template's value may call its listener. Clearing the record first means that
    // anything found later came from the copying.
    recorder.calls.clear();

    GameObject& copy = world.instantiate(menu, {0, 0, 0}, Quat(1, 0, 0, 0));
    Recorder& copyRecorder = *copy.getComponent<Recorder>();
    EXPECT_EQ(copy.getComponent<Slider>()->value(), 0.5f);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(copyRecorder.calls.empty());

    copy.getComponent<Slider>()->setValue(0.75f);
    EXPECT_EQ(copyRecorder.calls, Events{"Level(0.750000)"});
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(Objects, DestroyImmediateRemovesAtOnceAndRefsReadNone) {
    buildCrate();
    // Taken while the objects still exist, because the plain pointers cannot be used to ask about
    // them afterwards.
    Ref<GameObject> lidRef(lid);
    Ref<Probe> probeRef(lidProbe);
    Ref<GameObject> crateRef(crate);

    world.destroyImmediate(*lid);
    EXPECT_FALSE(lidRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(crate->childCount(), 0);
    EXPECT_EQ(world.findWithTag("Part"), nullptr);
    EXPECT_FALSE(crate->getComponent<Linker>()->target) << "a field pointing at it reads none too";
    EXPECT_TRUE(crateRef);
    // Testing a Ref or calling get() on it is the quiet way to find out that the target is gone;
    // going through it with -> or * throws.
    EXPECT_THROW(lidRef->name(), MissingReference);
    EXPECT_THROW(*probeRef, MissingReference);
    EXPECT_THROW(Ref<GameObject>()->name(), MissingReference) << "an unset reference throws as well";
}

TEST_F(Objects, DeferredDestroyOfAComponentKeepsItsObjectAndSiblings) {
    GameObject& car = make("Car");
    Probe& keep = probe(car, "keep");
    Probe& drop = probe(car, "drop");
    Ref<Probe> dropRef(&drop);
    // Gives both probes their first update. With the frame of the destruction and one after it,
    // keep reaches the three updates counted at the end.
    frames(1);
    take();

    world.destroy(drop);
    EXPECT_TRUE(dropRef) << "deferred: still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(dropRef);
    // The component to be destroyed still gets its update in this frame; disable and destroy
    // follow once the updates are done.
    EXPECT_EQ(take({"update", "disable", "destroy"}),
              (Events{"keep.update", "drop.update", "drop.disable", "drop.destroy"}));
    EXPECT_EQ(car.components().size(), 1u);
    EXPECT_EQ(car.getComponent<Probe>(), &keep);
    frames(1);
    EXPECT_EQ(keep.updates, 3);
}

TEST_F(Objects, DestroyImmediateDuringAFrameSkipsTheVictimsRemainingCalls) {
    // Made before the victim, and updated before it: the order of creation is what lets it strike
    // before the victim's own update in that frame.
    Hook& killer = make("Killer").addComponent<Hook>();
    GameObject& victim = make("Victim");
    probe(victim, "V");
    Probe& after = probe(make("After"), "A");
    frames(1);
    take();

    bool done = false;
    killer.update = [&](Hook& h) {
        // The flag limits this to the first of the two frames. After that the victim reference
        // points at a destroyed object and must not be passed on.
        if (!done) h.world().destroyImmediate(victim);
        done = true;
    };
    frames(2);
    // There is no V.update or V.late, even in the frame that began with the victim alive, while
    // the object after it misses nothing. A has three updates: one from the first frame and two
    // from these.
    EXPECT_EQ(take({"update", "late", "destroy"}), (Events{"V.destroy", "A.update", "A.late", "A.update", "A.late"}));
    EXPECT_EQ(after.updates, 3);
}

TEST_F(Objects, MissingReferenceInACallbackIsLoggedAndTheGameGoesOn) {
    Ref<GameObject> gone(&make("Gone"));
    world.destroyImmediate(*gone.get());
    int calls = 0;
    Hook& careless = make("Careless").addComponent<Hook>();
    careless.update = [&](Hook&) {
        // Counted before the line that throws, so calls tells how often the callback was entered,
        // not how often it finished.
        ++calls;
        gone->setActive(true);
    };
    Probe& bystander = probe(make("Bystander"), "B");

    frames(3);
    EXPECT_EQ(calls, 3) << "the failing component is called again every frame";
    EXPECT_EQ(bystander.updates, 3);
    // One error for each of the three frames: a repeated failure is not merged into a single line.
    EXPECT_EQ(errorLines(), 3);
    EXPECT_TRUE(log.containsSubstring("onUpdate of Hook on /Careless"));
}

} // namespace
} // namespace enginetest

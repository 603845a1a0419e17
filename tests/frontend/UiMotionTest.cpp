// The UI's motion, which only the drawing sees: what opens fades in and slides or pops into place, what closes
// fades out from where it was, bars run toward their values, held buttons sink; the model keeps its values
// and its instant activation throughout.
#include "frontend/ui/UiMotion.h"

#include "WindowTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "frontend/ui/UiPainter.h"

namespace frontendtest {
namespace {

using engine::GameObject;
using engine::Vec2;
using frontend::Motion;
using frontend::UiMotion;

// Frame counts below are times over this step: 40 frames are two thirds of a second, 90 are one
// and a half.
constexpr float kFrame = 1.0f / 60; ///< s

/// A 1280 × 720 canvas in a window of that size, and the motion of what it shows.
class Motions : public ::testing::Test {
protected:
    // canvas is a reference into the world, so host has to be declared, and thereby built, before
    // it; the members below keep that order.
    Motions() : canvas(host.world().createObject("Canvas")) { canvas.addComponent<engine::Canvas>(); }

    /// An object under `parent` laid out at `offset` from its centre with `size`, or stretched over it.
    GameObject& add(const char* name, GameObject& parent, Vec2 size, bool stretch = false) {
        GameObject& o = host.world().createObject(name, &parent);
        auto& layout = o.addComponent<engine::RectLayout>();
        layout.size = engine::Vec3(size, 0);
        // Anchors at opposite corners with no size of its own give the parent's rectangle. A size
        // passed along with stretch is dropped, so callers pass {}.
        if (stretch) {
            layout.anchorMin = engine::Vec3(0, 0, 0);
            layout.anchorMax = engine::Vec3(1, 1, 0);
            layout.size = engine::Vec3(0);
        }
        return o;
    }
    /// Runs `frames` frames of `seconds` each and returns the motion of `o` after the last (or none).
    std::optional<Motion> run(const GameObject& o, int frames = 1, float seconds = kFrame) {
        // gather comes first because update reads the tree of the same frame. The motion carries
        // over between calls, so three frames and then two are five frames of one movement.
        for (int i = 0; i < frames; ++i) {
            tree.gather(host.world(), screen, nullptr);
            motion.update(tree, look, screen, seconds);
        }
        // Looked up after the last gather, since a new one may place the object elsewhere in the
        // tree. An object that isn't in it gives nullopt, so tests dereference the result only for
        // what they have shown.
        const int index = tree.indexOf(o.id());
        return index >= 0 ? std::optional<Motion>(motion.of(index)) : std::nullopt;
    }

    TestHost host;
    GameObject& canvas;
    engine::Screen screen{1280, 720, 0};
    engine::UiTree tree;
    frontend::PointerLook look;
    UiMotion motion;
};

TEST_F(Motions, ADialogFadesInAndPopsIntoPlaceCarryingWhatItHolds) {
    GameObject& dialog = add("Dialog", canvas, {400, 200});
    dialog.addComponent<engine::Image>().sprite = "panel";
    GameObject& yes = add("Yes", dialog, {120, 60});
    yes.addComponent<engine::Button>();
    dialog.setActive(false);
    // Frames with the dialog closed come first, so showing it afterwards is an opening and not the
    // state the motion started from.
    run(canvas, 3);
    dialog.setActive(true);
    const Motion first = *run(dialog);
    EXPECT_LT(first.pose.alpha, 0.05f) << "it appears from clear";
    EXPECT_LT(first.pose.scale, 0.95f) << "and a little small";
    // Its rectangle shrinks about its own centre.
    const frontend::Rect drawn = first.pose.apply(tree.find(dialog.id())->screen);
    EXPECT_NEAR(drawn.centre().x, 640, 0.01);
    EXPECT_NEAR(drawn.centre().y, 360, 0.01);
    const Motion button = motion.of(tree.indexOf(yes.id()));
    EXPECT_EQ(button.pose.scale, first.pose.scale) << "what it holds moves with it";
    EXPECT_EQ(button.pose.alpha, first.pose.alpha);
    // The cast drops the fraction, so this adds at most half the fade to the first frame, and
    // alpha has to lie between its ends.
    const Motion midway = *run(dialog, static_cast<int>(UiMotion::kFadeIn / kFrame / 2));
    EXPECT_GT(midway.pose.alpha, first.pose.alpha);
    EXPECT_LT(midway.pose.alpha, 1);
    const Motion settled = *run(dialog, static_cast<int>(UiMotion::kMoveIn / kFrame) + 2);
    EXPECT_EQ(settled.pose.alpha, 1);
    EXPECT_NEAR(settled.pose.scale, 1, 1e-6);
    EXPECT_NEAR(settled.pose.offset.x, 0, 1e-3);
    EXPECT_NEAR(settled.pose.offset.y, 0, 1e-3);
    EXPECT_TRUE(dialog.activeInHierarchy()) << "the model's activation stays instant";
}

// Backdrop and menu both stretch over the window and open on the same frame. The backdrop draws an
// image and holds a box, the menu draws none and holds a button, so the same two frames show fade,
// pop and slide side by side.
TEST_F(Motions, ABackdropOnlyFadesWhileItsDialogPopsAndAPanelWithoutOneSlidesUp) {
    GameObject& backdrop = add("Backdrop", canvas, {}, true);
    backdrop.addComponent<engine::Image>().colour = {0, 0, 0, 0.6f};
    GameObject& box = add("Box", backdrop, {500, 300});
    box.addComponent<engine::Image>().sprite = "panel";
    GameObject& menu = add("Menu", canvas, {}, true);
    add("Play", menu, {200, 80}).addComponent<engine::Button>();
    backdrop.setActive(false);
    menu.setActive(false);
    run(canvas);
    backdrop.setActive(true);
    menu.setActive(true);
    const Motion dim = *run(backdrop, 2);
    EXPECT_LT(dim.pose.alpha, 1);
    EXPECT_EQ(dim.pose.scale, 1) << "a backdrop over the whole window never moves";
    EXPECT_EQ(dim.pose.offset, Vec2(0));
    // No further frame runs here: of() reads the state left by the backdrop's run, with indices
    // from that same tree.
    EXPECT_LT(motion.of(tree.indexOf(box.id())).pose.scale, 1) << "its dialog pops";
    const Motion slide = motion.of(tree.indexOf(menu.id()));
    EXPECT_GT(slide.pose.offset.y, 5) << "a panel without a backdrop rises into place";
    EXPECT_EQ(slide.pose.scale, 1);
    EXPECT_NEAR(run(menu, 40)->pose.offset.y, 0, 1e-3);
}

TEST_F(Motions, WhatClosesFadesOutWhereItWasAndIsGoneOnceFadedOrDestroyed) {
    GameObject& title = add("Title", canvas, {300, 60});
    GameObject& dialog = add("Dialog", canvas, {400, 200});
    dialog.addComponent<engine::Image>().sprite = "panel";
    add("Yes", dialog, {120, 60}).addComponent<engine::Button>();
    run(canvas, 40);
    dialog.setActive(false);
    run(canvas);
    ASSERT_EQ(motion.ghosts().size(), 1u);
    const frontend::Ghost& ghost = motion.ghosts().front();
    EXPECT_EQ(ghost.parts.size(), 2u) << "the dialog and its button";
    EXPECT_EQ(ghost.after, title.id()) << "drawn where it was, after what came before it";
    // Taken as a number now, because ghost refers into the motion's own list, which the next
    // update may change.
    const float early = ghost.fading().alpha;
    run(canvas, 3);
    ASSERT_EQ(motion.ghosts().size(), 1u);
    EXPECT_LT(motion.ghosts().front().fading().alpha, early);
    // Four frames of the fade have passed already, so this takes it beyond kFadeOut.
    run(canvas, static_cast<int>(UiMotion::kFadeOut / kFrame) + 1);
    EXPECT_TRUE(motion.ghosts().empty());

    // Shown again while it fades, it is itself again; destroyed, its ghost goes with it.
    dialog.setActive(true);
    run(canvas, 40);
    dialog.setActive(false);
    run(canvas);
    dialog.setActive(true);
    run(canvas);
    EXPECT_TRUE(motion.ghosts().empty());
    dialog.setActive(false);
    run(canvas);
    ASSERT_EQ(motion.ghosts().size(), 1u);
    // From here dialog refers to a destroyed object and must not be used.
    host.world().destroyImmediate(dialog);
    run(canvas);
    EXPECT_TRUE(motion.ghosts().empty());
}

TEST_F(Motions, BarsRunTowardTheirValuesAndLeaveTheModelsAlone) {
    GameObject& loading = add("Loading", canvas, {400, 30});
    auto& bar = loading.addComponent<engine::Slider>();
    // Turned off for the loading bar alone: this sets its gradual fill apart from that of volume,
    // which jumps.
    bar.interactable = false;
    bar.maxValue = 20;
    GameObject& volume = add("Volume", canvas, {400, 30});
    auto& knob = volume.addComponent<engine::Slider>();
    GameObject& stat = add("Stat", canvas, {300, 14});
    auto& fill = stat.addComponent<engine::Image>();
    fill.fillMethod = engine::Image::Horizontal;
    fill.setFillAmount(0.8f);
    EXPECT_LT(run(stat)->fill, 0.1f) << "a bar shown from empty fills up";
    EXPECT_EQ(run(stat, 90)->fill, 0.8f);

    // 15 of 20 is a fill of 0.75, the mark the bar has to stay under after three frames and meet
    // exactly after ninety more.
    bar.setValue(15);
    knob.setValue(0.7f);
    fill.setFillAmount(0.2f);
    const Motion started = *run(loading, 3);
    EXPECT_GT(started.fill, 0);
    EXPECT_LT(started.fill, 0.75f);
    EXPECT_EQ(bar.value(), 15) << "the model's value is never touched";
    EXPECT_EQ(motion.of(tree.indexOf(volume.id())).fill, 0.7f) << "a slider the player drags follows at once";
    // The three values changed before the same three frames, so stat is caught on its way down
    // from 0.8 to 0.2.
    const float falling = motion.of(tree.indexOf(stat.id())).fill;
    EXPECT_GT(falling, 0.2f);
    EXPECT_LT(falling, 0.8f);
    EXPECT_EQ(run(loading, 90)->fill, 0.75f);
    EXPECT_EQ(motion.of(tree.indexOf(stat.id())).fill, 0.2f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.2f);
}

TEST_F(Motions, AHeldButtonSinksWithWhatItHoldsAndComesBackUp) {
    GameObject& play = add("Play", canvas, {300, 100});
    play.addComponent<engine::Button>();
    GameObject& caption = add("Caption", play, {200, 40});
    run(canvas, 40);
    // The id in held is the press; no pointer event is needed.
    look.held.insert(play.id());
    const Motion down = *run(play, 10);
    EXPECT_GT(down.press, 0.9f);
    const float lip = frontend::buttonLip(tree.find(play.id())->screen, 1);
    // press goes from 0 up to 1 and scales how far the content sinks: at 0.9 the caption is nine
    // tenths of the lip lower.
    EXPECT_NEAR(motion.of(tree.indexOf(caption.id())).pose.offset.y, lip * down.press, 1e-3);
    look.held.clear();
    EXPECT_LT(run(play, 30)->press, 0.05f);
}

TEST_F(Motions, ASlowFrameStillShowsTheFade) {
    GameObject& dialog = add("Dialog", canvas, {400, 200});
    dialog.setActive(false);
    run(canvas);
    dialog.setActive(true);
    // One ordinary frame starts the fade, so the long one falls in the middle of it.
    run(dialog);
    // A scene load's long frame counts as kLongestStep: the panel is still on its way in after it.
    const Motion after = *run(dialog, 1, 2.0f);
    // Under 1 shows that the two seconds weren't counted whole, over 0 that the panel is no longer
    // clear.
    EXPECT_LT(after.pose.alpha, 1);
    EXPECT_GT(after.pose.alpha, 0);
}

} // namespace
} // namespace frontendtest

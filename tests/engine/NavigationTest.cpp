// Using the UI without a pointer: what names mean, where the focus goes from the layout alone, the first
// focus, the way back and the reset; and the layout check that tells a UI that does not fit its window.
#include "engine/input/Controls.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlNames.h"
#include "engine/ui/FirstFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiNavigation.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

TEST(ControlNames, WayBackResetAndRefusal) {
    struct Case {
        const char* name;
        std::optional<int> back; ///< the way-back rank
        bool reset, refusal;
    };
    const Case cases[] = {
        {"Back", 0, false, false},
        {"BackButton", 0, false, false},
        {"btnClose", 0, false, false},
        {"Resume", 0, false, false},
        {"No", 0, false, true},
        {"CancelBtn", 0, false, true},
        {"PauseBtn", 1, false, false},
        {"Pause_Btn", 1, false, false},
        {"QUIT", 2, false, false},
        {"ExitGame", 2, false, false},
        {"ModeBack", 0, false, false},
        {"Notice", {}, false, false},
        {"nos", {}, false, false},
        {"Play", {}, false, false},
        {"Feedback Form", {}, false, false},
        {"Closet Door", {}, false, false},
        {"modebackbtn", {}, false, false},
        {"Reset", {}, true, false},
        {"RespawnButton", {}, true, false},
        {"Restart", {}, false, false},
        {"Preset", {}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::wayBackRank(c.name), c.back) << c.name;
        EXPECT_EQ(engine::isResetName(c.name), c.reset) << c.name;
        EXPECT_EQ(engine::isRefusalName(c.name), c.refusal) << c.name;
    }
}

Rect box(float x, float y, float w = 100, float h = 40) { return Rect{Vec2(x, y), Vec2(w, h)}; }

TEST(FocusOrder, MovesToTheNearestControlInLineThenOffToTheSide) {
    // A row of three, a wide button under the middle one, one far off to the right, lower.
    const std::vector<Rect> c = {box(0, 0), box(150, 0), box(300, 0), box(100, 100, 200), box(600, 60)};
    using engine::NavDirection;
    struct Case {
        int from;
        NavDirection direction;
        int to;
    };
    const Case cases[] = {
        {0, NavDirection::Right, 1}, {1, NavDirection::Right, 2},
        {2, NavDirection::Left, 1},  {0, NavDirection::Left, -1}, // nothing that way: the focus stays
        {1, NavDirection::Down, 3},                               // in line below, not the one off to the side
        {3, NavDirection::Up, 1},    {4, NavDirection::Left, 2},
        {2, NavDirection::Down, 3}, // nothing within 45 degrees: the nearest below, by its rectangle
    };
    for (const Case& k : cases)
        EXPECT_EQ(engine::nearestInDirection(c, k.from, k.direction), k.to)
            << "from " << k.from << " direction " << static_cast<int>(k.direction);
    // Reading order: rows from the top, each from the left, however the controls were listed.
    EXPECT_EQ(engine::readingOrder({box(300, 5), box(0, 100), box(0, 0), box(150, -5)}),
              (std::vector<int>{2, 3, 0, 1}));
}

class Navigation : public WorldTest {
protected:
    Navigation() : canvas(make("Canvas")), nav(world) {
        canvas.addComponent<Canvas>();
        nav.setScreen(Screen{1280, 720, 0});
    }
    /// A button at a layout position (px from the canvas's bottom left corner to its bottom left).
    Button& button(GameObject& parent, const char* name, float x, float y, float w = 200, float h = 80) {
        Button& b = addButton(parent, name, {{0, 0}, {0, 0}, {x, y}, {w, h}}, name, 28, {0.2f, 0.2f, 0.2f, 1});
        b.addListener([this, name] { pressed.push_back(name); });
        return b;
    }
    GameObject& panel(const char* name) {
        GameObject& p = make(name, &canvas);
        stretchOver(p);
        return p;
    }
    std::string focus() {
        GameObject* f = nav.focused();
        return f ? f->name() : "none";
    }

    GameObject& canvas;
    UiNavigation nav;
    std::vector<std::string> pressed;
};

TEST_F(Navigation, TheFirstFocusIsTheNamedOneElseTheSafeChoiceElseTheFirstInReadingOrder) {
    GameObject& main = panel("Main");
    button(main, "Options", 500, 300);
    button(main, "Play", 500, 400);
    EXPECT_EQ(focus(), "Play"); // the topmost: first in reading order
    main.setActive(false);
    GameObject& dialog = panel("Dialog");
    button(dialog, "Yes", 300, 300);
    button(dialog, "No", 700, 300);
    EXPECT_EQ(focus(), "No"); // a dialog's safe choice, though Yes comes first
    dialog.setActive(false);
    main.setActive(true);
    main.addComponent<FirstFocus>().control = main.findChild("Options");
    EXPECT_EQ(focus(), "Options"); // what the scene names
    EXPECT_TRUE(nav.move(NavDirection::Up));
    EXPECT_EQ(focus(), "Play");
    EXPECT_TRUE(nav.press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Play"}));
}

TEST_F(Navigation, ControlsUnderADialogTakeNoFocusAndNoWayBack) {
    GameObject& hud = panel("Hud");
    button(hud, "Pause", 20, 600);
    button(hud, "Gear", 1000, 300);
    EXPECT_EQ(focus(), "Pause");
    // A dialog over the drive: its backdrop covers the HUD, which stays active underneath.
    GameObject& dialog = panel("PausePanel");
    dialog.addComponent<Image>().colour = {0, 0, 0, 0.8f};
    button(dialog, "Home", 400, 300);
    button(dialog, "Resume", 700, 300);
    button(dialog, "Quit", 1000, 300);
    EXPECT_EQ(focus(), "Home");
    EXPECT_FALSE(nav.move(NavDirection::Up)); // nothing of the HUD above
    // Esc: Resume outranks Quit, and the covered Pause is out of reach.
    EXPECT_TRUE(nav.back());
    dialog.setActive(false);
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Resume", "Pause"}));
    EXPECT_NE(focus(), "Home");
}

TEST_F(Navigation, ASliderTakesLeftAndRightAndTheResetControlPressesResetOncePerPress) {
    GameObject& p = panel("Panel");
    Slider& volume = addSlider(p, "Volume", {{0, 0}, {0, 0}, {500, 400}, {300, 20}}, 0, 100);
    volume.setValue(100);
    button(p, "Below", 500, 200);
    button(p, "Reset", 900, 600).interactable = true;
    nav.cycle(true);
    while (focus() != "Volume") nav.cycle(true);
    EXPECT_TRUE(nav.move(NavDirection::Left));
    EXPECT_FLOAT_EQ(volume.value(), 95);
    EXPECT_TRUE(nav.move(NavDirection::Right));
    EXPECT_TRUE(nav.move(NavDirection::Right)); // at the top end: the slider keeps the focus
    EXPECT_EQ(focus(), "Volume");
    EXPECT_TRUE(nav.move(NavDirection::Down));
    EXPECT_EQ(focus(), "Below");
    Controls controls;
    for (float held : {0.0f, 1.0f, 1.0f, 0.0f, 1.0f}) {
        controls.set(UiNavigation::kResetControl, held);
        nav.update(controls);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"Reset", "Reset"}));
}

TEST_F(Navigation, TheLayoutCheckNamesWhatLiesOffScreenOverlapsOrIsTooSmallToRead) {
    GameObject& p = panel("Panel");
    button(p, "Fits", 100, 100);
    button(p, "OffTheEdge", 1200, 300); // 200 wide from x 1200 of 1280
    button(p, "Left", 400, 500);
    button(p, "Over", 500, 520);
    addText(p, "Tiny", {{0, 0}, {0, 0}, {800, 100}, {200, 40}}, "small print", 10);
    // A dialog's backdrop hides what lies under it: no fault of the layout.
    GameObject& covered = panel("Under");
    button(covered, "HiddenA", 100, 300);
    button(covered, "HiddenB", 150, 320);
    GameObject& dialog = make("Dialog", &canvas);
    place(dialog, {{0, 0}, {0, 0}, {50, 250}, {350, 200}});
    dialog.addComponent<Image>();
    const std::vector<std::string> problems = checkLayout(world, Screen{1280, 720, 0});
    auto mentions = [&](const char* a, const char* b) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    };
    EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(mentions("/Canvas/Panel/OffTheEdge", "outside"));
    EXPECT_TRUE(mentions("/Canvas/Panel/Left", "overlaps /Canvas/Panel/Over"));
    EXPECT_TRUE(mentions("/Canvas/Panel/Tiny", "too small"));
}

TEST_F(Navigation, ABannersStripIsLeftFreeTheCanvasFitsAboveIt) {
    GameObject& p = panel("Panel");
    button(p, "AtTheBottom", 0, 0, 1280, 60);
    UiTree tree;
    tree.gather(world, Screen{1280, 720, 80});
    const UiElement* e = tree.find(p.findChild("AtTheBottom")->id());
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->screen.max().y, 640, 1e-3);
    EXPECT_LE(e->screen.max().x, 1280);
    EXPECT_TRUE(checkLayout(world, Screen{1280, 720, 80}).empty());
}

} // namespace
} // namespace enginetest

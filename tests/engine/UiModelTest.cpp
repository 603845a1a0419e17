// The UI model the front end draws: button presses, clamped values and change notifications.
#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Calls = std::vector<std::string>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class UiModel : public WorldTest {
protected:
    UiModel() : panel(make("Panel")), recorder(panel.addComponent<Recorder>()) {}
    Button& button(GameObject* parent = nullptr) {
        Button& b = make("Button", parent ? parent : &panel).addComponent<Button>();
        b.onClick.push_back({Ref<Component>(&recorder), "Hit", {}});
        b.onClick.push_back({Ref<Component>(&recorder), "Pick", 2});
        b.addListener([this] { recorder.calls.push_back("listener"); });
        return b;
    }
    GameObject& panel;
    Recorder& recorder;
};

TEST_F(UiModel, ClickRunsBoundCallsInOrderThenListeners) {
    Button& b = button();
    EXPECT_TRUE(b.click());
    EXPECT_EQ(recorder.calls, (Calls{"Hit()", "Pick(2)", "listener"}));
}

TEST_F(UiModel, ClickIsIgnoredUnlessActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        std::function<void(Button&)> spoil;
    };
    const Case cases[] = {
        {"object inactive", [](Button& b) { b.gameObject().setActive(false); }},
        {"parent inactive", [](Button& b) { b.gameObject().parent()->setActive(false); }},
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        GameObject& holder = make("Holder");
        Button& b = button(&holder);
        c.spoil(b);
        recorder.calls.clear();
        EXPECT_FALSE(b.click()) << c.what;
        EXPECT_TRUE(recorder.calls.empty()) << c.what;
        world.destroyImmediate(holder);
    }
}

TEST_F(UiModel, ClickWithAGoneTargetLogsAndRunsTheRest) {
    Button& b = button();
    GameObject& extra = make("Extra");
    b.onClick.insert(b.onClick.begin(), {Ref<Component>(&extra.addComponent<Recorder>()), "Hit", {}});
    b.onClick.push_back({Ref<Component>(&recorder), "NoSuchOperation", {}});
    world.destroyImmediate(extra);
    EXPECT_TRUE(b.click());
    EXPECT_EQ(recorder.calls, (Calls{"Hit()", "Pick(2)", "listener"}));
    EXPECT_EQ(errorLines(), 2);
    EXPECT_TRUE(log.containsSubstring("Recorder has no operation NoSuchOperation"));
}

TEST_F(UiModel, SliderValueIsClampedToItsRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.5f, 0.5f}, {0, 1, false, 2, 1},   {0, 1, false, -1, 0},
        {10, 20, false, 5, 10},    {1, 5, true, 2.6f, 3}, // whole numbers round
        {0, 1, false, kNaN, 0},
    };
    for (const Case& c : cases) {
        Slider& s = make("Slider").addComponent<Slider>();
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
}

TEST_F(UiModel, SliderReadsInsideARangeSetAfterItsValue) {
    Slider& s = make("Slider").addComponent<Slider>();
    s.setValue(0.8f);
    s.maxValue = 0.5f;
    EXPECT_EQ(s.value(), 0.5f);
    Slider& fresh = make("Fresh").addComponent<Slider>();
    fresh.minValue = 2;
    fresh.maxValue = 5;
    EXPECT_EQ(fresh.value(), 2) << "a slider whose value was never set reads its minimum";
}

TEST_F(UiModel, ChangeCallbacksRunOnlyWhenTheValueActuallyChanges) {
    Slider& s = panel.addComponent<Slider>();
    s.onValueChanged.push_back({Ref<Component>(&recorder), "Level", {}});
    std::vector<float> heard;
    s.addListener([&](float v) { heard.push_back(v); });

    s.setValue(1);
    s.setValue(1); // same value
    s.setValue(7); // clamps to the same maximum
    s.setValue(0.25f);
    EXPECT_EQ(recorder.calls, (Calls{"Level(1.000000)", "Level(0.250000)"}));
    EXPECT_EQ(heard, (std::vector<float>{1, 0.25f}));
}

TEST_F(UiModel, ScrollbarRunsFromZeroToOne) {
    struct Case {
        float set;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 0, 0.5f}, {1.5f, 0, 1}, {-0.2f, 0, 0}, {kNaN, 0, 0}, {0.4f, 3, 0.5f}, // three steps: 0, 0.5, 1
        {0.2f, 3, 0},
    };
    for (const Case& c : cases) {
        Scrollbar& s = make("Gear").addComponent<Scrollbar>();
        s.numberOfSteps = c.steps;
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected) << c.set << " with " << c.steps << " steps";
    }
    Scrollbar& gear = make("Lever").addComponent<Scrollbar>();
    int changes = 0;
    gear.addListener([&](float) { ++changes; });
    gear.setValue(1);
    gear.setValue(2);
    gear.setValue(0);
    EXPECT_EQ(changes, 2);
}

TEST_F(UiModel, ImageFillAmountIsClamped) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {kNaN, 0}};
    Image& image = make("Bar").addComponent<Image>();
    for (auto [set, expected] : cases) {
        image.setFillAmount(set);
        EXPECT_EQ(image.fillAmount(), expected) << set;
    }
}

} // namespace
} // namespace enginetest

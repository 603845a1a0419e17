// The rows the options screen builds for itself (engine/ui/OptionsScreen.h), laid out in the panel's own
// layout units around its centre: the general options in a column on the left, the bindings on the right.
#include "engine/World.h"
#include "engine/options/PlayerOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/OptionsScreen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace engine {
namespace {

// Offsets count upwards from the centre, so rows further down get smaller values.
constexpr float kTop = 230;      ///< the columns' top, above the panel's centre
// Must stay above kRowHeight or rows overlap; 54 against 46 leaves a gap of 8.
constexpr float kStep = 54;      ///< from one row to the next
constexpr float kRowHeight = 46; ///< of a row
// The general column spans -620 to -120 and the bindings -100 to 620, which leaves 20 between
// them. Widening one column means moving the other.
constexpr float kGeneralLeft = -620, kGeneralWidth = 500;
constexpr float kBindingsLeft = -100, kBindingsWidth = 720;
constexpr float kLabelFont = 28, kBoxFont = 24;
constexpr Colour kBox{0.11f, 0.2f, 0.32f, 1}; ///< the palette's "raised", which the boxes' style names

// Places a row by its top left corner, measured from the panel's centre. Row 0 has its top at 230,
// row 1 at 176 and row 2 at 122.
Placement row(float left, int index, float width) {
    return {{0.5f, 0.5f}, {0, 1}, {left, kTop - static_cast<float>(index) * kStep}, {width, kRowHeight}};
}

/// A row object with its label on the left.
GameObject& labelledRow(GameObject& panel, std::string name, const Placement& at, std::string label, float labelWidth) {
    GameObject& r = addUiObject(panel, std::move(name), at);
    addText(r, "Label", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {labelWidth, kRowHeight}}, std::move(label),
            static_cast<int>(kLabelFont), 0)
        .style = "body";
    return r;
}

/// A box that shows a value and changes it when pressed: its caption is the value.
Button& valueBox(GameObject& row, const char* name, const Placement& at) {
    // The caption starts empty; OptionsScreen::refresh() fills in the value.
    Button& b = addButton(row, name, at, "", static_cast<int>(kBoxFont), kBox);
    b.style = "raised";
    // Relies on addButton making a Text child even for an empty caption; captionOf() needs the
    // same child.
    b.gameObject().getComponentInChildren<Text>()->style = "label";
    return b;
}

/// The control's place at the right end of a general row.
Placement rightEnd(float height) { return {{1, 0.5f}, {1, 0.5f}, {0, 0}, {250, height}}; }

/// "SteerLeft" for "steer-left": the row's object name.
std::string objectName(Action a) {
    // Drops the dashes and raises the letter after each one, as well as the first letter.
    std::string name;
    bool upper = true;
    for (char c : actionName(a)) {
        if (c == '-') {
            upper = true;
            continue;
        }
        // Plain ASCII arithmetic: 's' (115) becomes 'S' (83). It holds just for a to z, so each
        // word of an action name must start with a lower-case letter.
        name += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return name;
}

Text& captionOf(Button& b) { return *b.gameObject().getComponentInChildren<Text>(); }

Text& styled(Text& text, const char* style, const char* role) {
    text.style = style;
    text.role = role;
    return text;
}

} // namespace

// Creates the rows once and keeps references to the texts and sliders that refresh() later writes
// to. Values are not filled in here. Without player options the heading, the scene's own rows and
// the two bottom buttons are still made, and the references to option rows stay empty.
void OptionsScreen::build() {
    GameObject& panel = gameObject();
    styled(addText(panel, "Heading", {{0.5f, 1}, {0.5f, 1}, {0, -14}, {600, 60}}, "OPTIONS", 56), "title", "accent");
    m_status =
        &styled(addText(panel, "Status", {{0.5f, 1}, {0.5f, 1}, {0, -76}, {1240, 36}}, "", 22), "caption", "muted");
    int index = 0;
    for (const Ref<GameObject>& game : gameRows)
        if (game) place(*game, row(kGeneralLeft, index++, kGeneralWidth));
    if (options()) {
        buildGeneral(panel);
        buildBindings(panel);
    }
    Button& defaults = addStyledButton(panel, "Defaults", {{0.5f, 0}, {0.5f, 0}, {-130, 18}, {240, 64}}, "DEFAULTS",
                                       "secondary", "restart");
    // Captures a Ref and tests it on the press instead of keeping a bare `this`, so a press after
    // the screen is gone does nothing.
    defaults.addListener([self = Ref<OptionsScreen>(this)] {
        if (self) self->ResetToDefaults();
    });
    Button& back =
        addStyledButton(panel, "Back", {{0.5f, 0}, {0.5f, 0}, {130, 18}, {240, 64}}, "BACK", "secondary", "back");
    back.addListener([self = Ref<OptionsScreen>(this)] {
        if (self) self->Close();
    });
    // Set last, because refresh() returns early until the rows exist.
    m_built = true;
}

// Adds the general options below the scene's own rows. The order of the calls at the end is the
// order on screen, as each call takes the next index.
void OptionsScreen::buildGeneral(GameObject& panel) {
    // With two game rows the volume slider takes row 2, whose top is at 230 - 2 * 54 = 122.
    int index = static_cast<int>(gameRows.size());
    Ref<OptionsScreen> self(this);
    // Makes a slider row whose label also shows the value, so the label starts empty. `set` is the
    // PlayerOptions setter that receives the slider's value.
    auto slider = [&](const char* name, Ref<Text>& label, Ref<Slider>& control, float min, float max,
                      void (PlayerOptions::*set)(int)) {
        GameObject& r = labelledRow(panel, name, row(kGeneralLeft, index++, kGeneralWidth), "", 230);
        label = r.findChild("Label")->getComponent<Text>();
        control = &addSlider(r, "Slider", rightEnd(18), min, max);
        // `self` and `set` are captured by value because the listener outlives this call, while
        // the outer lambda may borrow the locals by reference.
        control->addListener([self, set](float v) {
            // refresh() moves the sliders itself, and without the m_refreshing test that would be
            // written back as a player's change and start another refresh. The value is then cut
            // to a whole number: 79.6 is stored as 79.
            if (!self || self->m_refreshing || !self->options()) return;
            (self->options()->*set)(static_cast<int>(v));
            // Brings the number in the label up to date with the stored option.
            self->refresh();
        });
    };
    // Makes a row whose box shows the value. Pressing it runs `op`, which changes the option and
    // refreshes the caption, so the listener does no more than call it.
    auto toggle = [&](const char* name, const char* label, Ref<Text>& shown, void (OptionsScreen::*op)()) {
        GameObject& r = labelledRow(panel, name, row(kGeneralLeft, index++, kGeneralWidth), label, 230);
        Button& b = valueBox(r, "Button", rightEnd(40));
        shown = &captionOf(b);
        b.addListener([self, op] {
            if (self) ((*self).*op)();
        });
    };
    slider("Volume", m_volumeLabel, m_volume, Options::kMinVolume, Options::kMaxVolume, &PlayerOptions::setVolume);
    toggle("WindowSize", "Window size", m_window, &OptionsScreen::NextWindowSize);
    toggle("Fullscreen", "Full screen", m_fullscreen, &OptionsScreen::ToggleFullscreen);
    toggle("Vsync", "Vertical sync", m_vsync, &OptionsScreen::ToggleVsync);
    toggle("Quality", "Picture quality", m_quality, &OptionsScreen::NextQuality);
    slider("Steering", m_steeringLabel, m_steering, Options::kMinSteering, Options::kMaxSteering,
           &PlayerOptions::setSteering);
}

// Builds a table with one row per action and three boxes in each. The captions go into m_bindings
// by action and slot, where refreshBindings() finds them.
void OptionsScreen::buildBindings(GameObject& panel) {
    // The order is shared: rebind() casts the slot number to PlayerOptions::Slot, and
    // refreshBindings() lists its values as first key, second key, controller. Reordering one
    // means reordering all.
    static constexpr const char* kSlotNames[] = {"Key1", "Key2", "Pad"};
    static constexpr const char* kHeaders[] = {"Key", "Other key", "Controller"};
    // Boxes start at 190, 370 and 550 and are 170 wide, so they stand 10 apart and the last ends
    // at 720, the full row width. The action's label, 185 wide, fits before the first.
    auto box = [](int slot) -> Placement {
        return {{0, 0.5f}, {0, 0.5f}, {190 + 180 * static_cast<float>(slot), 0}, {170, 42}};
    };
    GameObject& header = addUiObject(panel, "BindingsHeader", row(kBindingsLeft, 0, kBindingsWidth));
    for (int slot = 0; slot < 3; ++slot)
        styled(addText(header, kHeaders[slot], box(slot), kHeaders[slot], static_cast<int>(kBoxFont)), "label",
               "muted");
    Ref<OptionsScreen> self(this);
    for (int i = 0; i < kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        // The header holds row 0, so the first action goes in row 1.
        GameObject& r = labelledRow(panel, objectName(action), row(kBindingsLeft, i + 1, kBindingsWidth),
                                    std::string(actionLabel(action)), 185);
        r.findChild("Label")->getComponent<Text>()->style = "label";
        for (int slot = 0; slot < 3; ++slot) {
            Button& b = valueBox(r, kSlotNames[slot], box(slot));
            m_bindings[static_cast<size_t>(i)][static_cast<size_t>(slot)] = &captionOf(b);
            // `action` and `slot` are copied, so each box keeps its own pair after the loop has
            // moved on.
            b.addListener([self, action, slot] {
                if (self) self->rebind(action, slot);
            });
        }
    }
}

} // namespace engine

// The compact text forms of clips and state machines.
#include "engine/anim/AnimationText.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Feeds short strings to the four parsers and checks either the struct they fill or the reason
// they give for refusing. Each parser returns a bool and writes its result and error through
// reference arguments, so no world or animator is needed. Tracks are also sampled after parsing,
// which shows that their keys took effect.
TEST(AnimationText, TracksParseTargetsPropertiesAndKeys) {
    AnimationTrack t;
    std::string error;
    ASSERT_TRUE(parseTrack("Frame/Door position 0:0,0,0 1.5:0,3,-2", t, error)) << error;
    EXPECT_EQ(t.path, "Frame/Door");
    ASSERT_EQ(t.positions.size(), 2u);
    EXPECT_FLOAT_EQ(t.positions[1].time, 1.5f);
    EXPECT_EQ(t.positions[1].value, Vec3(0, 3, -2));
    // 0.75 s is half of 1.5 s, so the result is half of (0, 3, -2).
    EXPECT_EQ(t.samplePosition(0.75f), Vec3(0, 1.5f, -1));

    // The same track is filled again, so the new path and keys must replace the old ones. 0 is
    // accepted as false beside the word true.
    ASSERT_TRUE(parseTrack(". active 0:true 0.5:0", t, error)) << error;
    EXPECT_EQ(t.path, ""); // the animator's own object
    // Active values step instead of blending, and a key counts from its exact time.
    EXPECT_TRUE(t.sampleActive(0.49f));
    EXPECT_FALSE(t.sampleActive(0.5f));

    ASSERT_TRUE(parseTrack("\"Left Door\" rotation 0:0,0,0 1:90,0,0", t, error)) << error;
    EXPECT_EQ(t.path, "Left Door");
    EXPECT_NEAR(angleBetween(t.sampleRotation(2), quatFromEulerDegrees({90, 0, 0})), 0, 0.01f); // holds the last
}

TEST(AnimationText, BadTracksAreRefusedWithAReason) {
    // The key rows expect the offending key in the message. Times must rise strictly, so two keys
    // at 1 s are refused.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected TARGET PROPERTY"},
        {"Door position", "no keys"},
        {"Door colour 0:1,1,1", "unknown property 'colour'"},
        {"Door position 0:1,2", "key '0:1,2'"},         // two components
        {"Door position 0:1,2,3,4", "key '0:1,2,3,4'"}, // four
        {"Door position -1:1,2,3", "key '-1:1,2,3'"},   // negative time
        {"Door position 0:1,2,x", "key '0:1,2,x'"},
        {"Door active 0:yes", "key '0:yes'"},
        {"Door position 1:0,0,0 1:0,1,0", "times must ascend"},
        {"\"Left Door position 0:0,0,0", "unclosed quote"},
    };
    for (auto& [text, reason] : cases) {
        AnimationTrack t;
        std::string error;
        EXPECT_FALSE(parseTrack(text, t, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

TEST(AnimationText, EventsTakeAnOptionalArgumentOfEachKind) {
    // How the argument is written picks its type: none, int, float or quoted string. A closing
    // bracket inside quotes does not end it.
    const std::pair<const char*, ActionArg> good[] = {
        {"0.5 OnHalfway", std::monostate{}},
        {"1 SetGear(3)", 3},
        {"1 SetGear(-2)", -2},
        {"0 Boost(2.5)", 2.5f},
        {"0 Show(\"Go (now)\")", std::string("Go (now)")},
    };
    for (auto& [text, arg] : good) {
        AnimationEvent e;
        std::string error;
        ASSERT_TRUE(parseEvent(text, e, error)) << text << ": " << error;
        EXPECT_EQ(e.arg, arg) << text;
    }
    // An operation without an argument is written without brackets, so empty ones are refused, as
    // is a bare word without quotes.
    const char* bad[] = {"OnHalfway", "0.5", "-1 Op", "0.5 Op(", "0.5 Op()", "0.5 Op(abc)", "0.5 Two Words"};
    for (const char* text : bad) {
        AnimationEvent e;
        std::string error;
        EXPECT_FALSE(parseEvent(text, e, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimationText, StatesAndTransitions) {
    StateSpec s;
    TransitionSpec t;
    std::string error;
    ASSERT_TRUE(parseState("Open:openClip", s, error));
    EXPECT_EQ(s.name + "|" + s.clip, "Open|openClip");
    // s still holds openClip, so a state without a clip must clear that field.
    ASSERT_TRUE(parseState("Hold", s, error));
    EXPECT_EQ(s.name + "|" + s.clip, "Hold|");
    EXPECT_FALSE(parseState(":clip", s, error));
    EXPECT_FALSE(parseState("Two words:clip", s, error));

    ASSERT_TRUE(parseTransition("*->Open when open=true", t, error)) << error;
    EXPECT_EQ(t.from + "|" + t.to + "|" + t.parameter, "*|Open|open");
    EXPECT_TRUE(t.value);
    ASSERT_TRUE(parseTransition("Open -> Closed when open = false", t, error)) << error;
    EXPECT_EQ(t.from + "|" + t.to, "Open|Closed");
    EXPECT_FALSE(t.value);
    // Only the source may be *; the target has to be one named state.
    for (const char* bad : {"Open->Closed", "Open Closed when a=true", "Open->Closed when a",
                            "Open->Closed when a=maybe", "Open->* when a=true", "->Closed when a=true"})
        EXPECT_FALSE(parseTransition(bad, t, error)) << bad;
}

} // namespace

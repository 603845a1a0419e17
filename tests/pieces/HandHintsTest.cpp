// The tutorial hand over the gear lever: the drive hint and the neutral hint, each checked every 0.5 s of
// game time until the lever is in the wanted range.
#include "engine/ui/Slider.h"
#include "game/setpieces/hand2.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

// Puts a gear lever and two hidden hands under one hint piece. The drive hint starts as the piece
// is attached, the neutral hint when a test calls park(); each shows its hand and then repeats a
// check on game time until the lever's value fits. The checks fall at 0.5 s intervals from the
// start of their own series, so the waits in the tests are chosen to land just before or just
// after one.
class HandHintsTest : public PiecesFixture {
public:
    HandHintsTest() {
        lever = &object("GearLever").addComponent<engine::Scrollbar>();
        // Neutral, so the drive hint that starts with the piece is not satisfied and keeps running
        // unless a test moves the lever.
        lever->setValue(0.5f);
        driveHand = &object("DriveHand");
        driveHand->setActive(false);
        neutralHand = &object("NeutralHand");
        neutralHand->setActive(false);
        hand = &attach<game::hand2>(object("Hand"), [&](game::hand2& h) {
            h.gearsl = lever;
            h.handani1 = driveHand;
            h.handani2 = neutralHand;
        });
    }

    engine::Scrollbar* lever = nullptr;
    engine::GameObject* driveHand = nullptr;
    engine::GameObject* neutralHand = nullptr;
    game::hand2* hand = nullptr;
};

TEST_F(HandHintsTest, TheDriveHintStartsWhenCreatedAndEndsAtTheFirstCheckBelowATenth) {
    EXPECT_EQ(game::hand2::instance.get(), hand);
    EXPECT_TRUE(driveHand->activeSelf());
    // Four checks, at 0.5, 1, 1.5 and 2 s, have passed by now without hiding the hand.
    seconds(2.2);
    EXPECT_TRUE(driveHand->activeSelf()) << "the lever is still in neutral";
    lever->setValue(0.1f);
    // Now at 2.7 s, so the check at 2.5 s has seen the value 0.1.
    seconds(0.5);
    EXPECT_TRUE(driveHand->activeSelf()) << "0.1 is not below 0.1";
    lever->setValue(0.05f);
    seconds(0.2);
    EXPECT_TRUE(driveHand->activeSelf()) << "the next check is at 3 s";
    seconds(0.2);
    EXPECT_FALSE(driveHand->activeSelf());
    // Success ends the repeating check as well as hiding the hand.
    EXPECT_FALSE(hand->isInvoking("gearstart"));
}

TEST_F(HandHintsTest, ALeverAlreadyInDriveHidesTheHandAtTheFirstCheck) {
    lever->setValue(0);
    engine::GameObject& otherHand = object("OtherDriveHand");
    game::hand2& second = attach<game::hand2>(object("Hand2"), [&](game::hand2& h) {
        h.gearsl = lever;
        h.handani1 = &otherHand;
    });
    EXPECT_EQ(game::hand2::instance.get(), &second) << "the hand created last";
    // Just short of the first check at 0.5 s: a lever already in range does not hide the hand
    // early.
    seconds(0.45);
    EXPECT_TRUE(otherHand.activeSelf());
    seconds(0.1);
    EXPECT_FALSE(otherHand.activeSelf());
}

TEST_F(HandHintsTest, TheNeutralHintEndsOnlyStrictlyBetweenPointFourAndPointSix) {
    struct Case {
        float value;
        bool ends;
    };
    for (const Case& c : {Case{0.4f, false}, Case{0.6f, false}, Case{0.2f, false}, Case{0.9f, false}, Case{0.41f, true},
                          Case{0.5f, true}, Case{0.59f, true}}) {
        lever->setValue(c.value);
        // Shows the hand again, which a successful case before has hidden, and starts a new series
        // from this moment.
        hand->park();
        EXPECT_TRUE(neutralHand->activeSelf());
        // Covers the check at 0.5 s and stops before the one at 1 s.
        seconds(0.6);
        EXPECT_EQ(neutralHand->activeSelf(), !c.ends) << c.value;
        EXPECT_EQ(hand->isInvoking("gearspark"), !c.ends) << c.value;
        // An unsuccessful case leaves its series running. Left alone, it would check at its own
        // times during the next case and could hide the hand for it.
        hand->cancelInvoke("gearspark");
    }
}

TEST_F(HandHintsTest, NoCheckRunsWhilePlayIsFrozen) {
    lever->setValue(0);
    world->time().setTimeScale(0);
    // These seconds are counted in frames run, not in game time, which stands still at time scale
    // 0.
    seconds(5);
    EXPECT_TRUE(driveHand->activeSelf());
    world->time().setTimeScale(1);
    seconds(0.6);
    EXPECT_FALSE(driveHand->activeSelf());
}

TEST_F(HandHintsTest, AHintStartedTwiceRunsTwoSeriesAndTheFirstSuccessEndsBoth) {
    hand->park();
    seconds(0.25);
    hand->park(); // a second series, due at 0.75, 1.25, ...
    // 0.6 s after the first park(): only the first series has had a check, at 0.5 s.
    seconds(0.35);
    EXPECT_FALSE(neutralHand->activeSelf()) << "the lever sat in neutral at the first check";
    neutralHand->setActive(true); // a second series would hide it again at 0.75 s
    // Runs to 1.6 s, past both 0.75 and 1.25, when the second series would have checked.
    seconds(1);
    EXPECT_TRUE(neutralHand->activeSelf());
    EXPECT_FALSE(hand->isInvoking("gearspark"));
    EXPECT_TRUE(driveHand->activeSelf()) << "the drive hint runs on by itself";
}

} // namespace
} // namespace pieces_test

// The garage's figures: dearer cars are better, the specialists are what they claim, and the figures the
// garage shows are what the proving ground measures.
#include <algorithm>
#include <cmath>

#include "CarWorld.h"
#include "game/cars/CarTrials.h"

namespace cartest {
namespace {

// Compares the figures stored in each car's design with prices, with claimed specialties, and with
// fresh measurements on the test track. The fixture loads the track for each test, and recorded()
// packs a design's numbers into this struct, whose field order its braced return relies on. Top
// speed and grip are better when higher, acceleration when lower, so the comparisons on it are
// reversed.
struct Figures {
    float top, accel, grip; ///< km/h, s to 100 km/h, g
};

class CarStatsTest : public testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test looks up cars in a
    // scene that did not load.
    void SetUp() override { ASSERT_TRUE(w.load("CarTestTrack")); }
    Figures recorded(int i) const {
        const game::CarDesign& d = w.design(i);
        return {d.statTopSpeed, d.statAcceleration, d.statGrip};
    }
    CarWorld w;
};

TEST_F(CarStatsTest, NoCheaperCarIsBetterInEveryFigureThanADearerOne) {
    for (int dear = 0; dear < kCars; ++dear) {
        // Specialists are excused only as the dearer car; they still compete as the cheaper one.
        if (w.design(dear).specialty != "none") continue; // specialists trade one figure for another
        const Figures d = recorded(dear);
        for (int cheap = 0; cheap < kCars; ++cheap) {
            // Equal prices are skipped, as for cars 15 and 16 at 4500. The inner loop covers all
            // indices because price does not follow them throughout: car 26 is free.
            if (kPrices[cheap] >= kPrices[dear]) continue;
            const Figures c = recorded(cheap);
            EXPECT_FALSE(c.top > d.top && c.accel < d.accel && c.grip > d.grip)
                << "car " << cheap << " beats the dearer car " << dear << " in every figure";
        }
    }
    // And the spread is wide: the best car leaves the free ones far behind.
    EXPECT_GT(recorded(25).top, 1.8f * recorded(0).top);
    // If the free car took 20 s, the best one would need less than 6 s.
    EXPECT_LT(recorded(25).accel, 0.3f * recorded(0).accel);
}

TEST_F(CarStatsTest, SpecialistsStandOutWhereTheyClaimTo) {
    for (int i = 0; i < kCars; ++i) {
        const std::string& specialty = w.design(i).specialty;
        SCOPED_TRACE("car " + std::to_string(i) + " " + specialty);
        int cheaper = 0, beaten = 0;
        for (int other = 0; other < kCars; ++other) {
            // Unlike the price test above, this keeps rivals of equal price, so cars 15 and 16 are
            // measured against each other.
            if (other == i || kPrices[other] > kPrices[i]) continue;
            ++cheaper;
            const Figures o = recorded(other), me = recorded(i);
            // Each comparison adds 0 or 1, so beaten reaches cheaper only if no rival holds out.
            // Cars with another specialty, or none, get beaten set equal to cheaper and pass.
            if (specialty == "grip") beaten += me.grip > o.grip;
            else if (specialty == "drift") beaten += me.top > o.top && me.grip < o.grip; // fast but loose
            else if (specialty == "amphibious") beaten += w.design(i).waterSpeed > w.design(other).waterSpeed;
            else beaten = cheaper;
        }
        EXPECT_EQ(beaten, cheaper) << "better than every car up to its price where it claims to be";
    }
}

TEST_F(CarStatsTest, TheGarageBarsFillFurtherForTheBetterFigure) {
    for (int i = 0; i < kCars; ++i) {
        const auto bars = w.design(i).statBars();
        for (float bar : {bars.topSpeed, bars.acceleration, bars.grip}) {
            EXPECT_GE(bar, 0.05f) << "car " << i;
            EXPECT_LE(bar, 1.0f) << "car " << i;
        }
    }
    const auto freeCar = w.design(0).statBars(), best = w.design(25).statBars();
    // Since a bar ends at 1.0, this also forces the free car's bar below 0.5.
    EXPECT_GT(best.topSpeed, freeCar.topSpeed + 0.5f);
    EXPECT_GT(best.acceleration, freeCar.acceleration + 0.5f) << "the quicker 0-100 fills more";
    EXPECT_GT(best.grip, freeCar.grip + 0.3f);
}

TEST_F(CarStatsTest, TheGarageShowsWhatTheProvingGroundMeasures) {
    // Both marks are read once before the loop, so each car is measured from the same places.
    const engine::Vec3 straight = w.world->findPath("/StraightStart")->position();
    const engine::Vec3 pad = w.world->findPath("/SkidPadCentre")->position();
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i) + ": bench_cars --update content/cars/CarModle.json refreshes them");
        const game::CarFigures measured = game::CarTrials(*w.world, w.car(i)).measure(straight, pad, 40);
        const Figures shown = recorded(i);
        EXPECT_NEAR(shown.top, measured.topSpeed, 2.0f);
        // The tolerance grows with the time measured: 0.16 s at 5 s, 0.26 s at 10 s.
        EXPECT_NEAR(shown.accel, measured.zeroTo100, 0.02f * measured.zeroTo100 + 0.06f);
        EXPECT_NEAR(shown.grip, measured.lateralG, 0.04f);
    }
}

} // namespace
} // namespace cartest

#pragma once
// The proving ground (tests/support/ProvingGroundWorld.h) as a GoogleTest fixture.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Contact.h"
#include "tests/support/ProvingGroundWorld.h"
#include "vehiclekit/GearButton.h"
#include "vehiclekit/VehicleCamera.h"

namespace vehicle_test {

/// Counts the trigger and collision callbacks its object hears.
class ContactCounter : public engine::Component {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    engine::Contact last;
    static void reflect(engine::TypeBuilder<ContactCounter>&) {}

protected:
    void onTriggerEnter(const engine::Contact& c) override {
        ++enters;
        last = c;
    }
    void onTriggerStay(const engine::Contact&) override { ++stays; }
    void onTriggerExit(const engine::Contact&) override { ++exits; }
    void onCollisionEnter(const engine::Contact& c) override {
        ++collisions;
        last = c;
    }
};

/// The proving ground for one test; ContactCounter can be added to its objects.
class ProvingGround : public ::testing::Test, public testsupport::ProvingGroundWorld {
public:
    ProvingGround() { types.add<ContactCounter>("ContactCounter"); }
};

} // namespace vehicle_test

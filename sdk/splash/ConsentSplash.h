#pragma once
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace sdk {

/// The ads service's consent and splash screen: shows a banner and, after `seconds` of real time, loads
/// `nextScene`. The application starts in it.
class ConsentSplash : public engine::Component {
public:
    std::string nextScene = "VelUser";
    float seconds = 6;       ///< real time on the splash (s)
    int bannerPlacement = 0; ///< placement index of the splash banner

    static void reflect(engine::TypeBuilder<ConsentSplash>& t) {
        t.field("nextScene", &ConsentSplash::nextScene);
        t.field("seconds", &ConsentSplash::seconds).min(0);
        t.field("bannerPlacement", &ConsentSplash::bannerPlacement);
    }

protected:
    void onStart() override;

private:
    engine::Routine leave();
};

} // namespace sdk

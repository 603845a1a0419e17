#pragma once
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace sdk {

/// The ads service's consent and splash screen: shows a banner and, after `seconds` of real time, loads
/// `nextScene`. The application starts in it.
class ConsentSplash : public engine::Component {
public:
    std::string nextScene = "VelUser";
    float seconds = 6;       ///< real time on the splash (s)
    int bannerPlacement = 0; ///< placement index of the splash banner

    static void reflect(engine::TypeBuilder<ConsentSplash>& t);

protected:
    void onStart() override;

private:
    engine::Routine leave();
};

} // namespace sdk

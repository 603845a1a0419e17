#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

/// An icon ad drawn inside its own object while the object is shown, refreshed every 8.5 s of game time
/// (hidden after 8 s, shown again 0.5 s later). Leaving and coming back restarts the refresh from zero.
/// Without an ads facade it requests nothing.
class LumoraIconAd : public engine::Component {
public:
    int sceneIndex = 0;

    static constexpr double kShowSeconds = 8;         ///< game time an icon stays before its refresh (s)
    static constexpr double kRefreshGapSeconds = 0.5; ///< game time between hiding and showing again (s)

    static void reflect(engine::TypeBuilder<LumoraIconAd>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Routine refresh();
    void show();
    void hide();

    engine::RoutineId m_refresh = 0;
};

} // namespace game

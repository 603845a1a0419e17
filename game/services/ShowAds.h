#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Banner placement of a panel: each time its object becomes active it points the selection placement at
/// `sceneIndex`, shows a banner for it and, when `analytics` is set, sends the panel's event
/// (by the object's name: "Succsess Panel", "Fail_Panel", "Pause_Panel", "Time_Out_Panel").
/// Needs a SelectionSceneAds in the scene; without one nothing is requested.
class ShowAds : public engine::Component {
public:
    bool banner = false;
    bool interstitial = false; ///< kept for the scenes; it has no effect
    bool analytics = false;
    int sceneIndex = 0;

    static engine::Ref<ShowAds> instance;

    /// Does nothing; a hook for the ads service's resume.
    void AdOnResume() {}

    /// The event text for a panel name, or empty when the name sends no event.
    static std::string_view panelEventText(std::string_view objectName);

    static void reflect(engine::TypeBuilder<ShowAds>& t);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void sendPanelEvent();
};

} // namespace game

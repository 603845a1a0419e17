#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The main menu of scene "VelUser": coin balance, main panel → mode selection → level list → loading
/// bar → gameplay scene "VelPlayMenu"; the unlock display of modes and levels; the sound and music
/// switches, the quit dialog, the store links and the rewarded-coins button.
///
/// The scene starts with every level button not interactable and covered by its lock image, the two
/// locked mode buttons not interactable under `btn1` and `btn2`, `MainPanel` shown and the other panels
/// hidden: the menu only ever unlocks. A counter past the last button opens every level of that mode.
class VelHCI : public engine::Component {
public:
    static constexpr int kLevelButtons = 15;    ///< per mode
    static constexpr float kLoadingTarget = 20; ///< bar value at which loading ends
    static constexpr float kLoadingRate = 12;   ///< bar units per second of game time
    static constexpr int kRewardPlacement = 6;
    static constexpr int kRewardCoins = 30;
    static constexpr float kMenuMusicVolume = 0.2f;

    // Menu flow.
    engine::Ref<engine::GameObject> MainPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    bool isloading = false;                                                  ///< the loading bar is filling
    engine::Ref<engine::Slider> loadingbar;                                  ///< its range must reach 20
    std::vector<engine::Ref<engine::Button>> LevelNum, levelnum2, levelnum3; ///< button i plays level i
    engine::Ref<engine::Text> Cashin;
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> Ramptrack, Impossibletrack, deadlylvlpanel;
    std::vector<engine::Ref<engine::GameObject>> Rampslevelsimg, stuntsimg, deadlyimg; ///< lock image i over button i
    engine::Ref<engine::GameObject> btn1, btn2; ///< locks over the Impossible and Deadly Tracks buttons
    engine::Ref<engine::Button> impossible1, deadly2;

    // Settings and extras.
    engine::Ref<engine::GameObject> QuitPanel;
    engine::Ref<engine::GameObject> soundoffbtn, soundonbtnb;   ///< shown while sound is on / off
    engine::Ref<engine::GameObject> soundoffbtn1, soundonbtnb1; ///< the same for music
    engine::Ref<engine::Slider> soundd, musicc;                 ///< 1 on, 0 off
    engine::Ref<engine::AudioSource> music;
    std::string rateUsUrl = "https://play.example.com/store/apps/details?id=com.stuntfall.game";
    std::string moreAppsUrl = "https://play.example.com/store/apps/developer?id=Stuntfall+Games";

    /// The live menu controller, set when it is created.
    static engine::Ref<VelHCI> inst;

    void OnPlay();
    void Rampstracks();
    void Impossibletracks();
    void deadlyTracks();
    void LevelSelection(int num);
    void LevelBackbtn();
    void modebackbtn();

    void soundfun();
    void soundfun1();
    void OnQuit();
    void OnQuitYes();
    void OnQuitNo();
    void rateUs();
    void moreApps();
    void rewardes();

    static void reflect(engine::TypeBuilder<VelHCI>& t);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine Onload();
    void applyUnlocks();
    void openNextLevelList();
    void showSoundSwitches(bool on);
    void openStoreLink(const std::string& url, const char* field);
};

} // namespace game

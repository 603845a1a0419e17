#pragma once
#include <string>
#include <string_view>

// Every key of the saved progress, with its type. The store keeps integers and floats apart, so a key is
// read and written only through the accessors of its own type (game/core/Prefs.h).
namespace game {

/// A key that holds an integer; missing reads 0.
struct IntKey {
    std::string_view name;
};
/// A key that holds a float; missing reads 0.0.
struct FloatKey {
    std::string_view name;
};

namespace Keys {
inline constexpr IntKey mode{"mode"}; ///< 0 Mega Ramps, 1 Impossible Tracks, 2 Deadly Tracks
inline constexpr IntKey level_number{
    "level_number"};                                ///< level the next gameplay load plays, 0-based; 15 after the last
inline constexpr IntKey compare{"compare"};         ///< highest unlocked level index of Mega Ramps, 0..15
inline constexpr IntKey compare2{"compare2"};       ///< highest unlocked level index of Impossible Tracks, 0..15
inline constexpr IntKey compare3{"compare3"};       ///< highest unlocked level index of Deadly Tracks, 0..15
inline constexpr IntKey bonus_level{"bonus_level"}; ///< 1: the next Impossible Tracks load plays the bonus level
inline constexpr IntKey bonus_levelplayed{
    "bonus_levelplayed"};                           ///< 1: a bonus level was completed, the cycle waits for its reset
inline constexpr IntKey coinsearned{"coinsearned"}; ///< the player's coin balance
inline constexpr IntKey coins{"coins"};             ///< coins picked up in the current drive
inline constexpr IntKey currentlevelcoins{
    "currentlevelcoins"};                                 ///< coins of the level just finished, time bonus included
inline constexpr IntKey cashearned1{"cashearned1"};       ///< shown after "2x " on the double-coins labels
inline constexpr IntKey Carselect{"Carselect"};           ///< 1: a car was chosen since the menu last started
inline constexpr IntKey MNum{"MNum"};                     ///< index of the chosen car, 0..26
inline constexpr FloatKey sound{"sound"};                 ///< sound switch, 1.0 on, 0.0 off; the global volume
inline constexpr FloatKey sound1{"sound1"};               ///< music switch, 1.0 on, 0.0 off
inline constexpr IntKey First{"First"};                   ///< 1: the first-run set-up of the switches is done
inline constexpr IntKey True{"true"};                     ///< first-completion flag of the completion cash panel
inline constexpr IntKey Selected_Level{"Selected_Level"}; ///< appended to the panel analytics events; never written
} // namespace Keys

/// "car1" … "car25": 1 when car n is owned. Cars 0 and 26 are always owned and have no key.
inline std::string carOwnedKeyName(int car) { return "car" + std::to_string(car); }

/// Shape of the progress the keys describe.
inline constexpr int kModeCount = 3;
inline constexpr int kLevelsPerMode = 15;   ///< regular levels, indices 0..14
inline constexpr int kBonusLevelIndex = 15; ///< Impossible Tracks keeps its bonus level here
inline constexpr int kCarCount = 27;

} // namespace game

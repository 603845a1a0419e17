#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Component;
} // namespace engine

namespace game {

class LumoraAds;

/// The step that the store-link buttons (MoreGames, RateUS) share: the Button on owner's own object gets a
/// click listener that asks the ads facade to open one of its links (open: &LumoraAds::MoreApps or
/// &LumoraAds::RateUs); no facade at click time, no link. Returns that Button, or none when owner's object
/// has no Button, which the error log reports as "the <linkName> link cannot be opened".
engine::Ref<engine::Button> bindLinkButton(engine::Component& owner, void (LumoraAds::*open)(), const char* linkName);

} // namespace game

#pragma once
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"

namespace game {

/// Runs the calls bound in the scene each time its object becomes active: how a panel that shows at a
/// moment of play (the start panel when a drive begins) starts what belongs to that moment.
class CallOnEnable : public engine::Component {
public:
    std::vector<engine::ActionBinding> calls;

    static void reflect(engine::TypeBuilder<CallOnEnable>& t);

protected:
    void onEnable() override;
};

/// Hides its object after the Button on it has been clicked (after the button's own calls): a pay-in that
/// pays once.
class HideAfterClick : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<HideAfterClick>& t);

protected:
    void onCreate() override;
};

} // namespace game

#include "game/setpieces/waterstunts.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::Ref<waterstunts1> waterstunts1::instance;

void waterstunts::reflect(engine::TypeBuilder<waterstunts>& t) {
    t.field("tire2off", &waterstunts::tire2off);
    t.field("tire2on", &waterstunts::tire2on);
    t.field("speedinland", &waterstunts::speedinland);
    t.field("speedinwater", &waterstunts::speedinwater);
    t.field("arrow", &waterstunts::arrow);
}

void waterstunts1::reflect(engine::TypeBuilder<waterstunts1>& t) {
    t.field("tire2off", &waterstunts1::tire2off);
    t.field("tire2on", &waterstunts1::tire2on);
    t.field("speedinland", &waterstunts1::speedinland);
    t.field("speedinwater", &waterstunts1::speedinwater);
    t.field("arrow", &waterstunts1::arrow);
    t.field("splashes", &waterstunts1::splashes);
    t.field("drivecam", &waterstunts1::drivecam);
    t.field("drivecanvas", &waterstunts1::drivecanvas);
    t.field("helicopter", &waterstunts1::helicopter);
    t.field("helicoptermain", &waterstunts1::helicoptermain);
}

void waterstunts1::onCreate() { instance = this; }

} // namespace game

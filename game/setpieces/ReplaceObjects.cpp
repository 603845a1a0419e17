/*
 * Swaps placeholders for real objects, either by moving existing objects pairwise or by copying a
 * template over tagged ones. ReplaceMyObjects picks the way from the flags, and the other two
 * operations can also be called on their own. Both ways share the counter field and remove
 * placeholders through destroyAtOnce, which decides between immediate and delayed removal.
 */
#include "game/setpieces/ReplaceObjects.h"

#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
std::string entry(const char* field, int index) { return std::string(field) + "[" + std::to_string(index) + "]"; }
} // namespace

void ReplaceObjects::reflect(engine::TypeBuilder<ReplaceObjects>& t) {
    t.field("ObjectForReplace", &ReplaceObjects::ObjectForReplace);
    t.field("replaceWith", &ReplaceObjects::replaceWith);
    t.field("instantiateAndReplace", &ReplaceObjects::instantiateAndReplace);
    t.field("counter", &ReplaceObjects::counter);
    t.field("destroyReplacedObj", &ReplaceObjects::destroyReplacedObj);
    t.field("replaceWithAry", &ReplaceObjects::replaceWithAry);
    t.field("replaceWithTag", &ReplaceObjects::replaceWithTag);
    t.op("ReplaceMyObjects", &ReplaceObjects::ReplaceMyObjects);
    t.op("DestroyReplacedObjects", &ReplaceObjects::DestroyReplacedObjects);
    t.op("InstantiateAndReplaceObj", &ReplaceObjects::InstantiateAndReplaceObj);
}

void ReplaceObjects::ReplaceMyObjects() {
    // The array way wins when both flags are set; with neither, nothing happens.
    if (replaceWithAry) {
        if (ObjectForReplace.size() != replaceWith.size()) {
            world().log().debug("Value of Both Ary Objects Shoud Be Equal");
            return;
        }
        // The loop runs on the field because DestroyReplacedObjects reads it to know which entry
        // to remove. After a full pass it equals the array size, so calling that operation on its
        // own then destroys nothing.
        for (counter = 0; counter < static_cast<int>(ObjectForReplace.size()); ++counter) {
            engine::GameObject* from = ObjectForReplace[static_cast<std::size_t>(counter)].get();
            engine::GameObject* to = replaceWith[static_cast<std::size_t>(counter)].get();
            if (from && to) {
                to->setPosition(from->position());
                to->setRotation(from->rotation());
            } else {
                // When both entries are unset, only ObjectForReplace is named.
                world().log().debug(describe() + ": " + entry(from ? "replaceWith" : "ObjectForReplace", counter) +
                                    " is not set; that place is skipped");
            }
            if (destroyReplacedObj) DestroyReplacedObjects();
        }
    } else if (replaceWithTag) {
        InstantiateAndReplaceObj();
    }
}

void ReplaceObjects::DestroyReplacedObjects() {
    // The field is public and reflected, so a separate call can arrive with any value; the test
    // keeps the index below in range.
    if (counter < 0 || counter >= static_cast<int>(ObjectForReplace.size())) {
        world().log().debug(describe() + ": counter " + std::to_string(counter) + " is outside ObjectForReplace (" +
                            std::to_string(ObjectForReplace.size()) + " entries); nothing destroyed");
        return;
    }
    if (engine::GameObject* placeholder = ObjectForReplace[static_cast<std::size_t>(counter)].get())
        destroyAtOnce(*placeholder);
}

void ReplaceObjects::InstantiateAndReplaceObj() {
    // The number is taken once, before the loop, because each round removes a placeholder and a
    // fresh count would shrink along the way. Three tagged objects give three rounds.
    counter = static_cast<int>(world().findAllWithTag("replace").size());
    for (int i = 0; i < counter; ++i) {
        if (!instantiateAndReplace) {
            world().log().debug(describe() + ": instantiateAndReplace is not set; nothing to copy");
            return;
        }
        engine::GameObject& copy =
            world().instantiate(*instantiateAndReplace, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
        // Searched again each round rather than kept from the first search, since a list from
        // before could hold pointers to objects already destroyed.
        engine::GameObject* placeholder = nextPlaceholder();
        if (!placeholder) {
            world().log().debug(describe() + ": no object tagged \"replace\" is left for copy " + std::to_string(i));
            return;
        }
        // The pose has to be read before the placeholder is destroyed on the next line; the one
        // given at creation is only temporary.
        copy.setPositionAndRotation(placeholder->position(), placeholder->rotation());
        destroyAtOnce(*placeholder);
    }
}

engine::GameObject* ReplaceObjects::nextPlaceholder() const {
    // Skips a placeholder already on its way out (see destroyAtOnce), so each copy gets a place of its own.
    for (engine::GameObject* o : world().findAllWithTag("replace"))
        if (!o->destroyPending()) return o;
    return nullptr;
}

void ReplaceObjects::destroyAtOnce(engine::GameObject& object) {
    // The object running this operation (or one holding it) cannot be freed under it: it goes at the end
    // of the frame instead.
    if (&object == &gameObject() || gameObject().isDescendantOf(&object)) world().destroy(object);
    else world().destroyImmediate(object);
}

} // namespace game

/*
 * Counts a label up on a repeating tick. The first frame turns the label's text into the target
 * and starts the tick, which idles until countstart is set. Each tick then adds one, and the tick
 * after the target is reached sets the next counter's flag and ends this one.
 */
#include "game/level/coincalculate.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"

namespace game {

namespace {
constexpr double kFirstTick = 1; ///< s of game time after the first frame

/// A label's text as a decimal integer, surrounding blanks allowed; anything else (or a number past the int
/// range) is 0.
int parseCount(std::string_view text) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so "+12" needs its sign dropped to give
    // 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a partial parse: "12a" stops after the 12 and gives 0.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}
} // namespace

void coincalculate::reflect(engine::TypeBuilder<coincalculate>& t) {
    t.field("number", &coincalculate::number);
    t.field("max", &coincalculate::max);
    t.field("current", &coincalculate::current);
    t.field("coin", &coincalculate::coin);
    t.field("countstart", &coincalculate::countstart);
    t.field("coins2", &coincalculate::coins2);
    t.field("newani", &coincalculate::newani);
    t.field("coinsani2", &coincalculate::coinsani2);
    t.field("countspeed", &coincalculate::countspeed).min(0);
    t.field("finalcount", &coincalculate::finalcount);
    t.op("counterstartbool", &coincalculate::counterstartbool);
}

void coincalculate::counterstartbool() { countstart = true; }

void coincalculate::onStart() {
    // Must be read before the label is overwritten with "00" below, or the target would be lost.
    max = number ? parseCount(number->getText()) : 0;
    world().log().debug("number" + std::to_string(max));
    refs::setText(number, "00");
    if (finalcount) {
        // Taken before max grows: a label of 100 with 30 level coins counts from 100 to 130.
        current = max;
        max = addSaturating(max, read(world().store(), Keys::currentlevelcoins));
        refs::setText(number, std::to_string(current));
    } else {
        current = 0;
    }
    invokeRepeating("animation1", kFirstTick, countspeed, [this] { animation1(); });
}

void coincalculate::animation1() {
    if (!countstart) return;
    // With a target of 3, three ticks show 1, 2 and 3, and the fourth hands over.
    if (current < max) {
        ++current;
        refs::setText(number, std::to_string(current));
        // A sound still playing is left to finish, so quick ticks do not restart it.
        if (coin && !coin->isPlaying()) coin->play();
        return;
    }
    // Reached, or a target below the start (a negative number): done at once rather than counting forever.
    handOver();
}

void coincalculate::handOver() {
    if (!coins2) return;
    if (auto* next = coins2->getComponent<coincalculate>()) next->countstart = true;
    else world().log().debug(describe() + ": " + coins2->path() + " has no coincalculate to hand over to");
    if (newani) refs::setActive(coinsani2, true);
    setEnabled(false);
    // Ends the repeat, so that no later tick hands over again.
    cancelInvoke("animation1");
}

} // namespace game

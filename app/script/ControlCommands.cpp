// Commands that hold the named controls the game and its packages declare (engine/input/Controls.h).
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "engine/World.h"

namespace script::commands {

namespace {

constexpr const char* kAutopilot = "autopilot";

std::string knownControls(const engine::Controls& controls) {
    std::string names;
    for (const engine::ControlDeclaration& d : controls.declarations()) names += (names.empty() ? "" : ", ") + d.name;
    return names.empty() ? "none are declared" : "controls: " + names;
}

/// Why a control cannot be held at that value; empty when it can.
std::string controlProblem(const engine::Controls& controls, const Arg& name, const Arg& value) {
    const engine::ControlDeclaration* d = controls.declaration(name.text);
    if (!d) return "no control is named '" + name.text + "' (" + knownControls(controls) + ")";
    if (d->accepts(static_cast<float>(value.number))) return "";
    return name.text + " takes " + d->rangeText() + (d->onOff ? " (off or on)" : "") + ", got '" + value.text + "'";
}

std::string autopilotProblem(const engine::Controls& controls) {
    return controls.declaration(kAutopilot) ? "" : "this game declares no autopilot control";
}

/// Stops the run when the world's declarations refuse what its script asks (a script parsed without them).
void require(const std::string& problem) {
    if (!problem.empty()) throw ScriptError(problem);
}

} // namespace

void input(const Command& c, Session& s) {
    engine::Controls& controls = s.world().controls();
    const Arg& name = c.args["NAME"];
    const Arg& value = c.args["NUMBER"];
    require(controlProblem(controls, name, value));
    controls.set(name.text, static_cast<float>(value.number));
}

std::string checkInput(const Command& c, const ParseContext& context) {
    return context.controls ? controlProblem(*context.controls, c.args["NAME"], c.args["NUMBER"]) : "";
}

void autopilot(const Command& c, Session& s) {
    engine::Controls& controls = s.world().controls();
    require(autopilotProblem(controls));
    controls.set(kAutopilot, c.args["on|off"].text == "on" ? 1.0f : 0.0f);
}

std::string checkAutopilot(const Command&, const ParseContext& context) {
    return context.controls ? autopilotProblem(*context.controls) : "";
}

} // namespace script::commands

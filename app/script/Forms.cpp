// The automation script language: every command and condition form, in one table each. The forms marked
// (+) go beyond the foundation set: checks of the outside-service stand-ins, a few conveniences, and the
// window commands (screenshot, pointer, key).
//
//   # comment                          blank lines and lines whose first character (after blanks) is # are ignored
//   scene NAME                         load scene NAME and run until its first frame has run
//   frames N                           run N frames
//   wait S                             run frames for S seconds of real time
//   wait-until COND [timeout S]        run frames until COND holds (default timeout 30 s of real time; a
//                                      timeout is a failed expectation); COND is checked before each frame
//   click REF                          press a Button as a player would: it must be active in the hierarchy,
//                                      enabled and interactable (else a failed expectation)
//   call REF.Operation [ARG]           run a public operation (ARG: int, float or "string"); an exception
//                                      thrown by it is a failed expectation
//   set REF.field VALUE                set a reflected field; REF.field[i] (+) sets one element of a list
//   pref int|float KEY VALUE           write the store
//   input NAME VALUE                   hold a named control at a value until changed
//   teleport REF to REF2               move REF (and its body, at rest) to REF2's position and rotation
//   teleport REF X Y Z [YAW]           move REF to a world position (m), turned to YAW degrees when given
//   expect COND                        check COND now
//   dump prefs|log|objects             print to stdout: prefs as `KEY int VALUE` / `KEY float VALUE` sorted by
//                                      key; log lines as `[debug] TEXT` / `[error] TEXT`; one line per object
//                                      in scene order, `/Path #tag (inactive) [Type Type(disabled)]`
//   dump events                   (+)  the analytics events of this run, one name per line
//   push FILE                     (+)  put a push message (a JSON file; a relative name is found beside the
//                                      script) into the push inbox
//   push-wait                     (+)  wait until the push inbox has looked at everything put there
//
// Window commands (+), for runs in a window (`--script FILE` without `--headless`), where frames are real
// frames in real time (`wait S` and timeouts count the real seconds the frames took):
//   screenshot FILE               (+)  run one frame and save it as a PNG at the window's size; a relative
//                                      FILE goes under the data directory's screenshots/ folder (folders are
//                                      made), and `screenshot: PATH` is printed on stdout. A file that is not
//                                      written is a failed expectation. Headless: the frame runs, no file is
//                                      written, and `FILE:LINE: screenshot FILE skipped: ...` goes to stderr,
//                                      so one script serves both runs
//   pointer REF down|up           (+)  hold the pointer (mouse or finger) at the centre of the UI object REF as
//                                      drawn in the last frame, pressed or not, and run one frame; it presses
//                                      buttons, sliders, the gear lever and the pedals as the mouse does (a
//                                      Button clicks on down, then up over it). Counts like click: REF not
//                                      drawn in the last frame is a failed expectation
//   pointer X Y down|up           (+)  the same at window pixels X Y (origin at the top left)
//   pointer release               (+)  give the pointer back to the real mouse, and run one frame
//   key KEY down|up               (+)  hold a key down or let it go, by SDL key name (Up, W, Space, Escape, R,
//                                      F12, ...), and run one frame; an unknown name stops the run
// pointer and key stop a headless run (exit code 2): they need a window.
//
// COND:
//   pref KEY OP VALUE                  stored value, int or float (a missing key reads 0)
//   haskey KEY true|false
//   active REF true|false              active in the hierarchy
//   interactable REF true|false        a Button's or slider's interactable flag
//   enabled REF true|false             a component's enabled flag
//   text REF == "TEXT"                 a Text's string; also != (+)
//   value REF OP NUMBER                a slider's or scrollbar's value, or an image's fill amount
//   field REF.field OP VALUE           a reflected field; VALUE: a number, true|false, "text", x,y,z or
//                                      r,g,b[,a], a REF or none; REF.field[i] (+) one element of a list,
//                                      and a list without [i] (+) compares its length
//   timescale OP NUMBER
//   scene == NAME                      the loaded scene (it changes at the end of the frame that loads it;
//                                      that scene's first frame runs on the next); also != (+)
//   log "TEXT"                         a debug or error log line equal to TEXT was written in this run
//   logcontains "TEXT"                 a line containing TEXT was written in this run
//   position REF x|y|z OP NUMBER       world position (m)
//   event "NAME"                  (+)  the analytics event NAME was sent in this run
//   events "NAME" OP N            (+)  how many times it was sent in this run
//   ad KIND INDEX OP N            (+)  ad requests of KIND for placement INDEX in this run (INDEX -1: calls
//                                      without a placement, any: every placement); KIND is one of init,
//                                      banner, hidebanner, interstitial, rewarded, loadrewarded, native,
//                                      hidenative, icon, hideicon
//   link "URL"                    (+)  the game opened URL through the platform in this run
//   links OP N                    (+)  how many links the game opened in this run
//   quit true|false               (+)  the game asked to quit
//
// OP is one of == != < <= > >=; numbers compare as floats, and two that differ by no more than 1e-4 are
// equal (so < and > need a larger difference).
// REF: ClassName (the first instance in scene order whose object is active in the hierarchy, else the first),
// ClassName.field and ClassName.field[i] (what a reflected reference field or list element of it points at;
// any REF can be followed this way), /Path/To/Object, @Name and #tag (the first active object with that name
// or tag; (+) else the first inactive one, so `expect active @Panel false` works). (+) REF.Type, where no
// field has that name, is the object's component of that type (`enabled @Exit.Button false`,
// `call @Crate.Animator.play "Lift"`). (+) Quote names with spaces or dots: @"Main Camera",
// /Canvas/"Level 1.5", "/Canvas/Main Panel".
// A REF that resolves to nothing, or to an object without the component a command needs, stops the run.
//
// Output: each failed expectation (expect, wait-until, click, a call that throws; (+) pointer REF, a
// screenshot not written) prints `FILE:LINE: expected ..., got ...` on stdout and the run goes on; the last
// line is `N passed, M failed` (expect, wait-until, click and (+) pointer REF count). Exit code 0 when all
// held, 1 when one failed, 2 when a line does not parse (every such line is printed as `FILE:LINE: message`
// on stderr and nothing runs), a REF resolves to nothing, a value does not fit, a scene fails to load (its
// diagnostics follow; no summary then), or (+) a window command runs headless or the window is closed.
#include "app/script/Forms.h"

#include <sstream>

namespace script {

namespace {

const char* const kAdKinds =
    "init|banner|hidebanner|interstitial|rewarded|loadrewarded|native|hidenative|icon|hideicon";

std::vector<std::string> splitChoice(const std::string& word) {
    std::vector<std::string> out;
    std::stringstream in(word);
    for (std::string part; std::getline(in, part, '|');) out.push_back(part);
    return out;
}

Slot placeholder(const std::string& word) {
    static const std::vector<std::pair<std::string, Slot>> names = {
        {"NAME", Slot::Word},       {"KEY", Slot::Word},         {"FILE", Slot::Word},
        {"N", Slot::Int},           {"INDEX", Slot::Index},      {"NUMBER", Slot::Number},
        {"X", Slot::Number},        {"Y", Slot::Number},         {"Z", Slot::Number},
        {"YAW", Slot::Number},      {"S", Slot::Seconds},        {"\"TEXT\"", Slot::String},
        {"\"NAME\"", Slot::String}, {"\"URL\"", Slot::String},   {"REF", Slot::Ref},
        {"REF2", Slot::Ref},        {"REF.field", Slot::Member}, {"REF.Operation", Slot::Member},
        {"VALUE", Slot::Value},     {"ARG", Slot::Arg},          {"OP", Slot::Op},
        {"COND", Slot::Cond},
    };
    for (auto& [name, slot] : names)
        if (word == name) return slot;
    return word == "true|false" ? Slot::Bool : word.find('|') != std::string::npos ? Slot::Choice : Slot::Literal;
}

Form compile(int kind, std::string pattern) {
    Form form;
    form.kind = kind;
    form.pattern = pattern;
    std::stringstream in(pattern);
    in >> form.keyword;
    int group = 0, groups = 0;
    for (std::string word; in >> word;) {
        if (word.front() == '[') {
            group = ++groups;
            word.erase(0, 1);
        }
        const bool closes = word.back() == ']';
        if (closes) word.pop_back();
        if (word == "KIND") word = kAdKinds;
        Element e;
        e.slot = placeholder(word);
        if (e.slot == Slot::Literal || e.slot == Slot::Choice) e.words = splitChoice(word);
        e.group = group;
        form.elements.push_back(std::move(e));
        if (closes) group = 0;
    }
    return form;
}

template <class Kind>
std::vector<Form> compileAll(std::initializer_list<std::pair<Kind, const char*>> table) {
    std::vector<Form> forms;
    for (auto& [kind, pattern] : table) forms.push_back(compile(static_cast<int>(kind), pattern));
    return forms;
}

} // namespace

const std::vector<Form>& commandForms() {
    static const std::vector<Form> forms = compileAll<CmdKind>({
        {CmdKind::Scene, "scene NAME"},
        {CmdKind::Frames, "frames N"},
        {CmdKind::Wait, "wait S"},
        {CmdKind::WaitUntil, "wait-until COND [timeout S]"},
        {CmdKind::Click, "click REF"},
        {CmdKind::Call, "call REF.Operation [ARG]"},
        {CmdKind::Set, "set REF.field VALUE"},
        {CmdKind::Pref, "pref int|float KEY NUMBER"},
        {CmdKind::Input, "input NAME NUMBER"},
        {CmdKind::TeleportTo, "teleport REF to REF2"},
        {CmdKind::TeleportXyz, "teleport REF X Y Z [YAW]"},
        {CmdKind::Expect, "expect COND"},
        {CmdKind::Dump, "dump prefs|log|objects|events"},
        {CmdKind::Push, "push FILE"},
        {CmdKind::PushWait, "push-wait"},
        {CmdKind::Screenshot, "screenshot FILE"},
        {CmdKind::PointerRelease, "pointer release"},
        {CmdKind::PointerXy, "pointer X Y down|up"},
        {CmdKind::PointerAt, "pointer REF down|up"},
        {CmdKind::Key, "key KEY down|up"},
    });
    return forms;
}

const std::vector<Form>& conditionForms() {
    static const std::vector<Form> forms = compileAll<CondKind>({
        {CondKind::Pref, "pref KEY OP NUMBER"},
        {CondKind::HasKey, "haskey KEY true|false"},
        {CondKind::Active, "active REF true|false"},
        {CondKind::Interactable, "interactable REF true|false"},
        {CondKind::Enabled, "enabled REF true|false"},
        {CondKind::Text, "text REF ==|!= \"TEXT\""},
        {CondKind::Value, "value REF OP NUMBER"},
        {CondKind::Field, "field REF.field OP VALUE"},
        {CondKind::TimeScale, "timescale OP NUMBER"},
        {CondKind::Scene, "scene ==|!= NAME"},
        {CondKind::Log, "log \"TEXT\""},
        {CondKind::LogContains, "logcontains \"TEXT\""},
        {CondKind::Position, "position REF x|y|z OP NUMBER"},
        {CondKind::Event, "event \"NAME\""},
        {CondKind::Events, "events \"NAME\" OP N"},
        {CondKind::Ad, "ad KIND INDEX OP N"},
        {CondKind::Link, "link \"URL\""},
        {CondKind::Links, "links OP N"},
        {CondKind::Quit, "quit true|false"},
    });
    return forms;
}

std::string keywordList(const std::vector<Form>& forms) {
    // Forms of one keyword sit next to each other in the tables.
    std::string out;
    const Form* previous = nullptr;
    for (const Form& f : forms) {
        if (previous && previous->keyword == f.keyword) continue;
        if (previous) out += ", ";
        out += f.keyword;
        previous = &f;
    }
    return out;
}

} // namespace script

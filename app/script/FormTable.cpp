// The automation script language, whole: every form with its handler and its line of help, the placeholders
// the patterns use, and the notes that close the help. `stuntfall --help-script` prints it, README.md shows
// that print (a test compares them), and the parser reads the patterns. A new form is one row here and one
// handler (app/script/Handlers.h); forms of one keyword stay next to each other.
#include "app/script/Forms.h"
#include "app/script/Handlers.h"

namespace script {

namespace cmd = commands;
namespace cond = conditions;

namespace {
// Short names for the first column of the table. The section sorts a row into one of two lists
// when the table is compiled: compileSections puts kCondition rows in conditionForms() and
// everything else in commandForms().
constexpr Section kCommand = Section::Command;
// Window rows are compiled into the same list as plain commands, so they share one set of keywords
// with them. The separate section records where the form is listed and that it belongs to the
// window group; it does not change how its pattern is compiled.
constexpr Section kWindow = Section::Window;
// A kCondition row needs a handler from `conditions`, and the other two sections need one from
// `commands`. Handler picks its member from the function's signature, not from the section, so a
// mismatched row still compiles but leaves the pointer its list relies on null.
constexpr Section kCondition = Section::Condition;
} // namespace

// The first word of a pattern is the keyword and each later word becomes one element: `set
// REF.field VALUE` gives the keyword `set`, a Member and a Value. Handlers find arguments by these
// spellings, so a pattern and its handler change together, and two places of one kind need two
// names, as in `teleport REF to REF2`. Square brackets mark an optional group, which may span
// words, as `[timeout S]` does. A row without a fifth entry has a null check, so no extra test is
// made on it while the script is parsed.
const std::vector<FormRow>& formRows() {
    static const std::vector<FormRow> rows = {
        {kCommand, "scene NAME", cmd::scene, "load scene NAME and run until its first frame has run"},
        {kCommand, "frames N", cmd::frames, "run N frames (N at most 1000000)", cmd::checkFrames},
        {kCommand, "wait S", cmd::wait,
         "run frames for S seconds of unscaled time: simulated headless, real in a window"},
        {kCommand, "wait-until COND [timeout S]", cmd::waitUntil,
         "run frames until COND holds, checked before each frame; a timeout (default 30 s) fails"},
        {kCommand, "click REF", cmd::click,
         "press a Button as a player would: active, enabled and interactable, else it fails"},
        {kCommand, "call REF.Operation [ARG]", cmd::call,
         "run a public operation; an exception it throws is a failure"},
        {kCommand, "set REF.field VALUE", cmd::set, "set a field; REF.field[i] sets one element of a list"},
        {kCommand, "pref int|float KEY NUMBER", cmd::pref, "write the saved progress"},
        {kCommand, "input NAME NUMBER", cmd::input,
         "hold a declared control (see Controls) at a value in its range until changed", cmd::checkInput},
        {kCommand, "autopilot on|off", cmd::autopilot,
         "hold the autopilot control on or off: the game drives the player's car on its route", cmd::checkAutopilot},
        {kCommand, "teleport REF to REF2", cmd::teleportTo,
         "move REF (and its body, at rest) to REF2's position and rotation"},
        {kCommand, "teleport REF X Y Z [YAW]", cmd::teleportXyz,
         "move REF to a world position (m), turned to YAW degrees when given"},
        {kCommand, "expect COND", cmd::expect, "check COND now"},
        {kCommand, "dump prefs|log|objects|events", cmd::dump,
         "print the saved progress, the log, every object or this run's events (see Output)"},
        {kCommand, "dump position REF", cmd::dumpPosition, "print `position REF X,Y,Z`, the world position (m)"},
        {kCommand, "dump REF.field", cmd::dumpField, "print `REF.field VALUE`, the VALUE as a script writes it"},
        {kCommand, "push FILE", cmd::push,
         "deliver a push message: a JSON file, a relative name found beside the script"},
        {kCommand, "push-wait", cmd::pushWait, "wait until the push inbox has handled what was pushed"},
        {kCommand, "navigate up|down|left|right|press|back", cmd::navigate,
         "move the focus as the arrows do, press the focused button (Enter), or go back (Esc: an ad's card or video "
         "first, else the way-back button on screen); press and back fail when nothing takes them"},

        {kWindow, "screenshot FILE", cmd::screenshot,
         "save the frame as a PNG, under the data directory's screenshots/ unless absolute"},
        {kWindow, "pointer release", cmd::pointerRelease, "give the pointer back to the mouse"},
        {kWindow, "pointer X Y down|up", cmd::pointerXy,
         "hold the pointer at window pixels X Y (origin at the top left), pressed or not"},
        {kWindow, "pointer REF down|up", cmd::pointerAt,
         "the same at the centre of UI object REF as drawn; counts like click"},
        {kWindow, "key KEY down|up", cmd::key,
         "hold a key down or let it go, by SDL key name: Up, W, Space, Escape, R, F5, F12"},
        {kWindow, "pad BUTTON down|up", cmd::padButton, "hold a button of a virtual game controller down or let it go"},
        {kWindow, "pad AXIS NUMBER", cmd::padAxis, "hold an axis of the virtual controller at NUMBER, from -1 to 1"},

        {kCondition, "pref KEY OP NUMBER", cond::pref, "the stored int or float (a missing key reads 0)"},
        {kCondition, "haskey KEY true|false", cond::hasKey, "whether the saved progress holds KEY"},
        {kCondition, "active REF true|false", cond::active, "active in the hierarchy"},
        {kCondition, "interactable REF true|false", cond::interactable, "a Button's or slider's interactable flag"},
        {kCondition, "enabled REF true|false", cond::enabled, "a component's enabled flag"},
        {kCondition, "text REF ==|!= \"TEXT\"", cond::text, "a Text's string"},
        {kCondition, "value REF OP NUMBER", cond::value, "a slider's or scrollbar's value, or an image's fill amount"},
        {kCondition, "field REF.field OP VALUE", cond::field,
         "a field; REF.field[i] one element of a list, a list without [i] its length"},
        {kCondition, "timescale OP NUMBER", cond::timeScale, "the time scale"},
        {kCondition, "scene ==|!= NAME", cond::scene, "the loaded scene (a load takes effect at the end of its frame)"},
        {kCondition, "log \"TEXT\"", cond::logLine, "a debug or error log line equal to TEXT was written in this run"},
        {kCondition, "logcontains \"TEXT\"", cond::logContains, "a log line containing TEXT was written in this run"},
        {kCondition, "position REF x|y|z OP NUMBER", cond::position, "a world position (m)"},
        {kCondition, "inside REF REF2", cond::inside, "REF's origin lies within REF2's collider (see Places)"},
        {kCondition, "distance REF REF2 OP METRES", cond::distance,
         "the distance between the two objects' world positions (m)"},
        {kCondition, "event \"NAME\"", cond::event, "the analytics event NAME was sent in this run"},
        {kCondition, "events \"NAME\" OP N", cond::events, "how many times it was sent in this run"},
        {kCondition, "ad KIND INDEX OP N", cond::ad, "house-ads requests of KIND for placement INDEX in this run"},
        {kCondition, "link \"URL\"", cond::link, "the game opened URL in this run"},
        {kCondition, "links OP N", cond::links, "how many links the game opened in this run"},
        {kCondition, "quit true|false", cond::quit, "whether the game asked to quit"},
        {kCondition, "focused REF", cond::focused,
         "REF has the keyboard's and controller's focus (a panel's first focus until it moves)"},
    };
    // The list is built on the first call and lives until the program ends, so references to it
    // and to its rows stay valid. Being local to the function, it is also ready when another
    // static's initialiser asks for it. Limits quoted in the help are plain text: the 1000000 of
    // `frames N` repeats kMostFrames in Forms.h, and changing the constant does not change the
    // sentence.
    return rows;
}

// A pattern word is compared whole with the names here, quotes included: NAME is a Word, while
// "NAME" in quotes is a String. The first row that matches wins, so a name belongs in one row
// only. A word found in no row is no error: it becomes a literal the script must type, so a new
// placeholder needs its row here before a pattern uses it. A Choice row must fill in its choices,
// because they are turned into a std::string, which a null pointer cannot be. The 3600 in the help
// for S repeats kLongestWait.
const std::vector<WordRow>& wordRows() {
    static const std::vector<WordRow> rows = {
        {"NAME KEY FILE", Slot::Word, "any word; \"quote\" one with spaces"},
        {"N", Slot::Int, "a whole number >= 0"},
        {"S", Slot::Seconds, "seconds, from 0 to 3600"},
        {"NUMBER X Y Z YAW METRES", Slot::Number, "a number (YAW in degrees, METRES in metres)"},
        {"\"TEXT\" \"NAME\" \"URL\"", Slot::String, "a quoted string, with \\\" and \\\\ inside for \" and \\"},
        {"OP", Slot::Op, "== != < <= > >=; numbers compare as floats, equal when no more than 1e-4 apart"},
        {"VALUE", Slot::Value,
         "as the field takes it: a number, true|false, \"text\", x,y,z, r,g,b[,a] or #rrggbb[aa], a REF or none"},
        {"ARG", Slot::Arg, "a whole number, a number or a \"string\""},
        {"KIND", Slot::Choice, "a house-ads request, one of",
         "init|banner|hidebanner|interstitial|rewarded|loadrewarded|native|hidenative|icon|hideicon"},
        {"BUTTON", Slot::Choice, "a controller button, one of",
         "a|b|x|y|back|guide|start|leftstick|rightstick|leftshoulder|rightshoulder|dpup|dpdown|dpleft|dpright"},
        {"AXIS", Slot::Choice, "a controller axis, one of", "leftx|lefty|rightx|righty|lefttrigger|righttrigger"},
        {"INDEX", Slot::Index, "a placement: a whole number (-1: calls without one), or any"},
        {"REF REF2", Slot::Ref,
         "ClassName (its first instance whose object is active, else the first), /Path/To/Object, @Name or #tag "
         "(the first active object so named or tagged, else an inactive one); then any .field or .field[i] (what "
         "a reference field points at) or .Type (the object's component of that type). Quote names with spaces "
         "or dots: @\"Main Camera\", /Canvas/\"Level 1.5\", \"/Canvas/Main Panel\""},
        {"REF.field REF.Operation", Slot::Member, "a REF, then a field (a list's takes [i]) or an operation"},
        {"COND", Slot::Cond, "a condition"},
    };
    // This list and formRows() do not call each other, so either may be built first. It is scanned
    // from the top for each word of each pattern, a cost paid just while the forms are compiled,
    // since the compiled lists are kept.
    return rows;
}

// A raw string: line breaks are printed as they stand here, a backslash is an ordinary character,
// and the text ends at the first closing parenthesis followed directly by a double quote, so the
// notes cannot contain that pair. The text begins right after the opening parenthesis, which
// avoids a blank first line, and ends with a newline. The output paragraph describes by hand what
// DumpCommands.cpp writes, such as `[debug] TEXT` for a log line, so a change to a dump's format
// has to be repeated here.
const char* notesText() {
    return R"(Comments: a line whose first word starts with # is a comment, and so is the rest of a line from a word that
starts with # where its form has no place for that word: `frames 5  # settle` runs 5 frames. A REF (#tag), a
VALUE (#ff0000) and a NAME, KEY or FILE keep their #; a # inside quotes or inside a word starts nothing. A
UTF-8 byte-order mark at the start of the script is skipped.

Places: inside tests REF's origin against REF2's collider, turned and scaled with its object: exactly for a
box, sphere, capsule or ramp, and by its bounds for a mesh (the box around its vertices in the collider's
frame). REF2 names one collider (@Zone.BoxCollider) or an object, all of whose own colliders count.

Output: a failed expectation (expect, wait-until, click, pointer REF, a call that throws, a screenshot not
written) prints `FILE:LINE: expected ..., got ...` and the run goes on; the last line is `N passed, M failed`.
dump prints `KEY int|float VALUE` for prefs (by key), `[debug] TEXT` or `[error] TEXT` for the log, one
`/Path #tag (inactive) at X,Y,Z [Type Type(disabled)]` per object in scene order, one name per event.
screenshot prints `screenshot: PATH`.

Exit codes: 0 every expectation held, 1 one failed, 2 the script is wrong: a line that fits no form (every
such line is printed as `FILE:LINE: message` and nothing runs), a REF that resolves to nothing, a value that
does not fit, a scene that fails to load, or a window command that needs a window in a headless run.
)";
}

} // namespace script

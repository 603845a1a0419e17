/*
 * Turns the arguments into one run and its exit code. A bad argument ends with 2 at once; help,
 * script help and version are answered next, ahead of checkStart(), so a problem with the start
 * cannot block them. What is left goes to the windowed callback or to runHeadless().
 */
#include "app/AppMain.h"

#include <ostream>

#include "app/HeadlessRun.h"
#include "app/RunStart.h"

int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const WindowedRun& windowed) {
    ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.ok()) {
        err << "stuntfall: " << parsed.error << "\n\n" << usageText();
        return 2;
    }
    CommandLine& options = parsed.options;
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.helpScript) {
        out << scriptHelpText();
        return 0;
    }
    if (options.version) {
        out << versionText() << "\n";
        return 0;
    }
    if (const std::string problem = checkStart(options); !problem.empty()) {
        err << "stuntfall: " << problem << "\n";
        return 2;
    }
    if (!options.headless) {
        // A script without --headless plays in the window too, in real time.
        if (windowed) return windowed(options);
        if (options.windowed || options.fullscreen) {
            err << "stuntfall: this build has no windowed front end, so --windowed and --fullscreen cannot work\n";
            return 2;
        }
        err << "stuntfall: no windowed front end in this build; running headless\n";
        // Set before runHeadless(), because GameApp picks its platform, default seed and screen
        // size by this flag.
        options.headless = true;
    }
    return runHeadless(options, out, err);
}

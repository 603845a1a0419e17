#include "app/AppMain.h"

#include <ostream>

#include "app/HeadlessRun.h"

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
    if (options.version) {
        out << versionText() << "\n";
        return 0;
    }
    if (!options.script.empty()) options.headless = true;
    if (!options.headless) {
        if (windowed) return windowed(options);
        err << "stuntfall: no windowed front end in this build; running headless\n";
        options.headless = true;
    }
    return runHeadless(options, out, err);
}

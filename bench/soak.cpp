// Soak: many sessions in a row in one process, then one long session, watching the process's memory, open
// files and threads. Neither may grow: a session must give back all it took, and a long one must reach a
// steady state. Run by bench/soak.sh.
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/HeadlessRun.h"
#include "app/script/Parser.h"
#include "app/script/Runner.h"

namespace {

struct Sample {
    long rssKb = 0, peakKb = 0;
    int files = 0, threads = 0;
};

long statusField(const std::string& status, const char* name) {
    const auto at = status.find(name);
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + std::string(name).size());
}

Sample sample() {
    std::ifstream in("/proc/self/status");
    std::stringstream text;
    text << in.rdbuf();
    const std::string status = text.str();
    Sample s{statusField(status, "VmRSS:"), statusField(status, "VmHWM:"), 0,
             static_cast<int>(statusField(status, "Threads:"))};
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) s.files += entry.exists() ? 1 : 0;
    return s;
}

void print(const char* what, const Sample& start, const Sample& end) {
    std::printf("%s: memory %.1f MB at the start, %.1f MB at the end (peak %.1f MB); open files %d and %d; "
                "threads %d and %d\n",
                what, start.rssKb / 1024.0, end.rssKb / 1024.0, end.peakKb / 1024.0, start.files, end.files,
                start.threads, end.threads);
}

/// Growth beyond noise: any open file or thread more, or memory up by more than a tenth (at least 16 MB).
bool grew(const Sample& start, const Sample& end) {
    const long slack = std::max(16L * 1024, start.rssKb / 10);
    return end.files > start.files || end.threads > start.threads || end.rssKb > start.rssKb + slack;
}

script::Script parse(const std::string& path, const std::string& text) {
    script::Script s;
    s.file = path;
    std::vector<script::ParseError> errors;
    script::parseScript(text, s, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.line, e.message.c_str());
    if (!errors.empty()) std::exit(2);
    return s;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: soak DATA_DIR SESSION_SCRIPT SESSIONS [LONG_MINUTES]\n");
        return 2;
    }
    const std::string dataDir = argv[1], sessionPath = argv[2];
    const int sessions = std::atoi(argv[3]), minutes = argc > 4 ? std::atoi(argv[4]) : 30;
    const script::Script session = parse(sessionPath, readText(sessionPath));
    CommandLine options;
    options.headless = true;
    options.skipSplash = true;
    options.dataDir = dataDir;
    std::ostringstream out, err;

    // Many sessions, each a whole game built and torn down, on one data directory.
    Sample afterFirst, last;
    for (int i = 0; i < sessions; ++i) {
        out.str({});
        if (runHeadlessWith(options, &session, out, err) != 0) {
            std::fprintf(stderr, "session %d failed:\n%s%s", i + 1, out.str().c_str(), err.str().c_str());
            return 1;
        }
        (i == 0 ? afterFirst : last) = sample();
    }
    print((std::to_string(sessions) + " sessions").c_str(), afterFirst, last);

    // One long session: the same game playing the session over and over for `minutes` of simulated time.
    auto app = GameApp::create(options, err);
    if (!app) return 2;
    const double perSession = 12.0 + 30.0 / 60; // the script's waits and frames (s)
    const int rounds = static_cast<int>(minutes * 60 / perSession) + 1;
    Sample start;
    for (int i = 0; i < rounds; ++i) {
        out.str({});
        if (script::runScript(*app, session, out, err, 1.0 / 60) != 0) {
            std::fprintf(stderr, "long session, round %d failed:\n%s%s", i + 1, out.str().c_str(), err.str().c_str());
            return 1;
        }
        if (i == 0) start = sample();
    }
    const Sample end = sample();
    print(("long session of " + std::to_string(minutes) + " simulated minutes").c_str(), start, end);
    app.reset();
    return grew(afterFirst, last) || grew(start, end) ? 1 : 0;
}

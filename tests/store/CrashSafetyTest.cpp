// A game killed at any moment loses no write that had returned, and leaves a file that opens cleanly.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::SqliteStore;

// 40 in ./test; bench/crash-trials.sh runs 1,000 (STUNTFALL_CRASH_TRIALS).
int trialCount() {
    const char* asked = std::getenv("STUNTFALL_CRASH_TRIALS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 40;
}
constexpr int kMaxKillDelayUs = 60000; // long enough for the writer to pass a WAL checkpoint (1000 writes)

// Each step is one of three writes, chosen by step % 3, so a kill can land inside any of them.
std::string ownKey(int trial, int step) { return "T" + std::to_string(trial) + ".Own" + std::to_string(step); }
std::string pairKey(int trial, int step, char side) {
    return "T" + std::to_string(trial) + ".Pair" + std::to_string(step) + side;
}
long long ownValue(int step) { return 7LL * step + 1; }

/// The child: writes step after step and reports each step on ackFd once its write has returned.
[[noreturn]] void runWriter(const std::string& path, int trial, int ackFd) {
    Log log;
    auto store = SqliteStore::open(path, log);
    if (!store) _exit(3);
    for (int step = 0; step < 1'000'000; ++step) {
        if (step % 3 == 0) store->setInt(ownKey(trial, step), static_cast<int>(ownValue(step)));
        if (step % 3 == 1) store->setInt("Counter", step);
        if (step % 3 == 2) store->setMany({{pairKey(trial, step, 'A'), step}, {pairKey(trial, step, 'B'), -step}});
        if (write(ackFd, &step, sizeof step) != sizeof step) _exit(4);
    }
    _exit(0);
}

/// Runs one writer, kills it after delayUs, and returns how many steps it acknowledged.
int runAndKill(const std::string& path, int trial, int delayUs) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20); // the writer never waits on a full pipe
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runWriter(path, trial, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
    int acknowledged = 0, step = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) {
        EXPECT_EQ(step, acknowledged);
        acknowledged = step + 1;
    }
    close(fds[0]);
    return acknowledged;
}

/// Every acknowledged step is stored; the one in flight (step == acknowledged) is all there or absent.
void checkTrial(const SqliteStore& store, int trial, int acknowledged, int lastCounter) {
    for (int step = 0; step <= acknowledged; ++step) {
        const bool mustExist = step < acknowledged;
        if (step % 3 == 0 && (mustExist || store.hasKey(ownKey(trial, step)))) {
            ASSERT_EQ(store.get(ownKey(trial, step)), engine::StoredValue(ownValue(step))) << "step " << step;
        }
        if (step % 3 == 2) {
            const bool a = store.hasKey(pairKey(trial, step, 'A')), b = store.hasKey(pairKey(trial, step, 'B'));
            ASSERT_EQ(a, b) << "half of a batch was stored, step " << step;
            ASSERT_TRUE(a || !mustExist) << "acknowledged batch missing, step " << step;
        }
    }
    const bool counterInFlight = acknowledged % 3 == 1;
    const int counter = store.getInt("Counter");
    EXPECT_TRUE(counter == lastCounter || (counterInFlight && counter == acknowledged)) << "Counter " << counter;
    EXPECT_FALSE(store.hasKey(ownKey(trial, acknowledged + 1)));
}

/// The counter value the store must hold after acknowledged steps, or what it held before them.
int lastAcknowledgedCounter(int acknowledged, int before) {
    for (int step = acknowledged - 1; step >= 0; --step)
        if (step % 3 == 1) return step;
    return before;
}

TEST(CrashSafety, KilledWriterLosesNoAcknowledgedWriteAndLeavesAHealthyFile) {
    testsupport::TempDir dir{"store"};
    const std::string path = dir.file("progress.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayUs);
    std::map<int, int> acknowledgedPerTrial;
    int counter = 0;
    const int trials = trialCount();
    for (int trial = 0; trial < trials; ++trial) {
        const int acknowledged = runAndKill(path, trial, delay(random));
        ASSERT_GE(acknowledged, 0);
        Log log;
        auto store = SqliteStore::open(path, log);
        ASSERT_NE(store, nullptr) << "trial " << trial;
        EXPECT_TRUE(log.lines().empty()) << "trial " << trial << ": " << log.lines().front().text;
        ASSERT_NO_FATAL_FAILURE(
            checkTrial(*store, trial, acknowledged, lastAcknowledgedCounter(acknowledged, counter)));
        counter = store->getInt("Counter");
        acknowledgedPerTrial[trial] = acknowledged;
    }
    // Later trials and their checkpoints must not have lost what earlier ones stored.
    Log log;
    auto store = SqliteStore::open(path, log);
    ASSERT_NE(store, nullptr);
    for (const auto& [trial, acknowledged] : acknowledgedPerTrial)
        for (int step = 0; step < acknowledged; step += 3)
            ASSERT_EQ(store->getInt(ownKey(trial, step)), ownValue(step)) << "trial " << trial << " step " << step;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    long long total = 0;
    for (const auto& [trial, acknowledged] : acknowledgedPerTrial) total += acknowledged;
    std::printf("%d trials killed at random moments; %lld acknowledged steps, every one kept\n", trials, total);
}

} // namespace

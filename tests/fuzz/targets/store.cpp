// Opening saved progress: any bytes as progress.db open as a store (moved aside first when damaged) or
// give a reason; an opened store reads, writes and reads back.
// seeds:
#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch;
    scratch.clear();
    const std::string path = scratch.write("progress.db", fuzz::text(data, size)).string();
    engine::Log log;
    auto store = engine::SqliteStore::open(path, log);
    if (!store) return 0;
    for (const auto& entry : store->all()) store->getInt(entry.key);
    store->setInt("fuzz", 7);
    // An opened store keeps what it is given, or says in the log why it could not.
    const bool reported = log.containsSubstring("could not save");
    if (store->getInt("fuzz") != 7 && !reported) __builtin_trap();
    return 0;
}

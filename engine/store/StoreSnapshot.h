#pragma once
#include <memory>
#include <string>

#include "engine/store/MemoryStore.h"

namespace engine {

class Log;

/// The saved progress at path as a store in memory, for a run that cannot or must not save: a read-only data
/// folder, a run started with saving off, a second game beside the one that holds the folder. The file is
/// opened read-only (and, where even its journal cannot be shared, as an unchanging file) and never written.
/// The player sees their progress; what the run changes is kept in memory only. A file that is missing,
/// damaged or unreadable gives an empty store, with the reason in the log.
std::unique_ptr<MemoryStore> readSavedProgress(const std::string& path, Log& log);

} // namespace engine

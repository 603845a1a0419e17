#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

// The reading and writing rules that every SettingsStore backend shares, so they cannot drift apart.
namespace engine {

/// The int a stored value reads as: 0 when missing or a float; an integer beyond int range saturates
/// to INT_MIN/INT_MAX, so a counter pushed past the limit by hand still reads as a number.
int storedToInt(const std::optional<StoredValue>& value);
/// The float a stored value reads as: 0 when missing or an integer; a finite double beyond float range
/// saturates to -FLT_MAX/FLT_MAX, infinities stay infinite.
float storedToFloat(const std::optional<StoredValue>& value);

/// NaN cannot be saved: the database turns it into NULL, which would come back as a missing key.
bool isSavable(const StoredValue& value);
/// The first entry that cannot be saved, or null when every one can.
const StoreEntry* firstUnsavable(const std::vector<StoreEntry>& entries);

/// The error-log line for a refused single write, naming the key.
std::string refusedWriteMessage(std::string_view key);
/// The error-log line for a refused batch, naming the bad key and how many keys were not written.
std::string refusedBatchMessage(std::string_view badKey, std::size_t entryCount);

} // namespace engine

/*
 * Answers the store interface from an ordered map, applying the value rules it shares with the
 * database store. Reads go through get(), which copies the value out, and the typed getters then
 * convert that copy. Writes are checked first, so a refused value leaves the map as it was and is
 * reported if a log was given.
 */
#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoredValueRules.h"

namespace engine {

int MemoryStore::getInt(std::string_view key) const { return storedToInt(get(key)); }
float MemoryStore::getFloat(std::string_view key) const { return storedToFloat(get(key)); }
bool MemoryStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<StoredValue> MemoryStore::get(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

void MemoryStore::setInt(std::string_view key, int value) { write(key, static_cast<long long>(value)); }
void MemoryStore::setFloat(std::string_view key, float value) { write(key, static_cast<double>(value)); }

void MemoryStore::setMany(const std::vector<StoreEntry>& entries) {
    // The whole batch is checked before the map is touched, which keeps it all or nothing.
    if (const StoreEntry* bad = firstUnsavable(entries)) {
        reportError(refusedBatchMessage(bad->key, entries.size()));
        return;
    }
    // If a key is listed twice, the later entry wins.
    for (const auto& entry : entries) m_values.insert_or_assign(entry.key, entry.value);
}

std::vector<StoreEntry> MemoryStore::all() const {
    std::vector<StoreEntry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values) entries.push_back({key, value});
    return entries;
}

void MemoryStore::write(std::string_view key, const StoredValue& value) {
    if (!isSavable(value)) {
        reportError(refusedWriteMessage(key));
        return;
    }
    m_values.insert_or_assign(std::string(key), value);
}

void MemoryStore::reportError(const std::string& text) const {
    if (m_log) m_log->error(text);
}

} // namespace engine

#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

class Log;

/// Saved progress held in memory only, for tests: the same rules as the database store, nothing on disk.
class MemoryStore final : public SettingsStore {
public:
    MemoryStore() = default;
    /// Refused writes (NaN) are reported to log's error channel.
    explicit MemoryStore(Log& log) : m_log(&log) {}

    int getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    std::optional<StoredValue> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setMany(const std::vector<StoreEntry>& entries) override;

    std::vector<StoreEntry> all() const override;

private:
    void write(std::string_view key, const StoredValue& value);
    void reportError(const std::string& text) const;

    Log* m_log = nullptr;
    std::map<std::string, StoredValue, std::less<>> m_values;
};

} // namespace engine

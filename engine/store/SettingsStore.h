#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One stored value: an integer or a float. The two are distinct kinds.
using StoredValue = std::variant<long long, double>;

struct StoreEntry {
    std::string key;
    StoredValue value;
};

/// The persistent key-value store that holds all saved progress.
///
/// Keys are case-sensitive. A missing integer reads 0, a missing float 0.0. Integers and floats are
/// distinct kinds: reading a key that holds the other kind gives the missing value (0 or 0.0), never a
/// conversion, so a float written where an integer belongs reads as 0.
/// Every write is committed before it returns and is visible to every later read, in this run and later ones.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    /// The raw stored value, or none when the key is missing.
    virtual std::optional<StoredValue> get(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    /// Several keys committed together: all of them or, on a failure, none.
    virtual void setMany(const std::vector<StoreEntry>& entries) = 0;

    /// Every key, sorted by key.
    virtual std::vector<StoreEntry> all() const = 0;
};

} // namespace engine

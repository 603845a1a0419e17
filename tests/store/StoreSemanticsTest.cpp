// The rules every saved-progress backend must follow, run against each backend.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::SettingsStore;
using engine::StoredValue;

// Runs one set of tests against MemoryStore and SqliteStore through the SettingsStore interface,
// so that both must give the same answers. gtest builds the fixture anew for each pairing of test
// and backend, and SetUp opens an empty store before the body runs. The bodies write through the
// setters and read back through getInt, getFloat, get, hasKey and all. Another backend needs just
// a struct with open(Log&) and a place in the Backends list.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> open(Log& log) { return std::make_unique<engine::MemoryStore>(log); }
};

struct SqliteBackend {
    testsupport::TempDir dir{"store"};
    std::unique_ptr<SettingsStore> open(Log& log) { return engine::SqliteStore::open(dir.file("progress.db"), log); }
};

template <class Backend>
class StoreSemantics : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use opened
    // without a null check.
    void SetUp() override {
        opened = backend.open(log);
        ASSERT_NE(opened, nullptr);
    }

    // Members are destroyed in reverse order: the store closes first, then the backend goes with
    // its folder, and the log handed to the store goes last.
    Log log;
    Backend backend;
    std::unique_ptr<SettingsStore> opened;
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreSemantics, Backends);

TYPED_TEST(StoreSemantics, MissingKeysReadAsZeroOfEachKind) {
    // The fixture is a template, so its members are found only through this->.
    SettingsStore& store = *this->opened;
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getFloat("BestTime"), 0.0f);
    EXPECT_FALSE(store.hasKey("Coins"));
    // An empty result tells a missing key from a stored 0, which getInt cannot.
    EXPECT_FALSE(store.get("Coins").has_value());
    EXPECT_TRUE(store.all().empty());
}

TYPED_TEST(StoreSemantics, KeysAreCaseSensitive) {
    SettingsStore& store = *this->opened;
    store.setInt("Coins", 1);
    store.setInt("coins", 2);
    EXPECT_EQ(store.getInt("Coins"), 1);
    EXPECT_EQ(store.getInt("coins"), 2);
    EXPECT_FALSE(store.hasKey("COINS"));
    EXPECT_EQ(store.all().size(), 2u);
}

TYPED_TEST(StoreSemantics, IntegersAndFloatsNeverReadAsEachOther) {
    SettingsStore& store = *this->opened;
    store.setInt("Level", 3);
    store.setFloat("Whole", 3.0f); // a float with no fraction must stay a float
    // A read of the other kind gives zero and not a converted 3. The get calls below show both
    // values still there with their kinds, so the zero is a refusal and not a loss.
    EXPECT_EQ(store.getFloat("Level"), 0.0f);
    EXPECT_EQ(store.getInt("Whole"), 0);
    EXPECT_EQ(store.get("Level"), StoredValue(3LL));
    EXPECT_EQ(store.get("Whole"), StoredValue(3.0));
    EXPECT_TRUE(store.hasKey("Whole"));
}

TYPED_TEST(StoreSemantics, OverwritingWithTheOtherKindReplacesTheKind) {
    SettingsStore& store = *this->opened;
    store.setInt("Car", 5);
    store.setFloat("Car", 1.5f);
    EXPECT_EQ(store.getInt("Car"), 0);
    EXPECT_EQ(store.getFloat("Car"), 1.5f);
    store.setInt("Car", 7);
    EXPECT_EQ(store.getInt("Car"), 7);
    EXPECT_EQ(store.getFloat("Car"), 0.0f);
    // One entry, not one per kind: a backend that kept integers and floats apart would have to
    // clear the key on the other side.
    EXPECT_EQ(store.all().size(), 1u);
}

TYPED_TEST(StoreSemantics, ExtremeValuesRoundTripExactly) {
    SettingsStore& store = *this->opened;
    const int ints[] = {INT_MIN, -1, 0, INT_MAX};
    // FLT_TRUE_MIN would expose tiny values being flushed to zero, and 0.1f must survive the trip
    // through double unchanged. Infinity has to stay infinity, unlike finite doubles beyond the
    // float range, which clamp.
    const float floats[] = {-FLT_MAX, -0.0f, FLT_TRUE_MIN, 0.1f, FLT_MAX, std::numeric_limits<float>::infinity()};
    for (int value : ints) {
        store.setInt("i", value);
        EXPECT_EQ(store.getInt("i"), value);
    }
    for (float value : floats) {
        store.setFloat("f", value);
        EXPECT_EQ(store.getFloat("f"), value);
        // -0.0f == 0.0f holds, so the comparison above would miss a lost minus sign.
        EXPECT_EQ(std::signbit(store.getFloat("f")), std::signbit(value)) << value;
    }
}

TYPED_TEST(StoreSemantics, IntegersBeyondIntRangeSaturate) {
    SettingsStore& store = *this->opened;
    // A plain cast to 32 bits would turn 1LL << 40 into 0 and INT_MAX + 1LL into INT_MIN. The LL
    // suffix also keeps that sum from overflowing int.
    store.setMany({{"Huge", 1LL << 40}, {"Tiny", -(1LL << 40)}, {"JustOver", INT_MAX + 1LL}, {"Max", LLONG_MAX}});
    EXPECT_EQ(store.getInt("Huge"), INT_MAX);
    EXPECT_EQ(store.getInt("Tiny"), INT_MIN);
    EXPECT_EQ(store.getInt("JustOver"), INT_MAX);
    EXPECT_EQ(store.getInt("Max"), INT_MAX);
    EXPECT_EQ(store.get("Huge"), StoredValue(1LL << 40)); // the raw value is kept, only the int read clamps
}

TYPED_TEST(StoreSemantics, DoublesBeyondFloatRangeSaturate) {
    SettingsStore& store = *this->opened;
    // 1e300 has to stop at FLT_MAX and not become infinity, while 1e-300 lies below the smallest
    // float and becomes 0.
    store.setMany({{"Far", 1e300}, {"FarBack", -1e300}, {"Speck", 1e-300}});
    EXPECT_EQ(store.getFloat("Far"), FLT_MAX);
    EXPECT_EQ(store.getFloat("FarBack"), -FLT_MAX);
    EXPECT_EQ(store.getFloat("Speck"), 0.0f);
}

TYPED_TEST(StoreSemantics, NanIsRefusedAndKeepsThePreviousValue) {
    SettingsStore& store = *this->opened;
    store.setFloat("BestTime", 2.5f);
    // SQLite turns a NaN into NULL, which would cost the player the 2.5 already saved, so the
    // value must be refused before it is written.
    store.setFloat("BestTime", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("BestTime"), 2.5f);
    EXPECT_TRUE(this->log.containsSubstring("'BestTime'"));
}

TYPED_TEST(StoreSemantics, SetManyWritesEveryEntryAndTheLastDuplicateWins) {
    SettingsStore& store = *this->opened;
    store.setInt("Coins", 1);
    // Coins goes from 1 to 20: entries count in order, so the 10 in the same batch is replaced.
    store.setMany({{"Coins", 10LL}, {"Best", 4.25}, {"Coins", 20LL}});
    EXPECT_EQ(store.getInt("Coins"), 20);
    EXPECT_EQ(store.getFloat("Best"), 4.25f);
}

TYPED_TEST(StoreSemantics, SetManyWithOneBadEntryWritesNone) {
    SettingsStore& store = *this->opened;
    store.setInt("Coins", 7);
    // The NaN stands in the middle, so a backend that wrote as it went would already have set
    // Coins to 100. Coins staying 7 shows that the batch stands or falls as a whole.
    store.setMany({{"Coins", 100LL}, {"Best", std::nan("")}, {"Stars", 3LL}});
    EXPECT_EQ(store.getInt("Coins"), 7);
    EXPECT_FALSE(store.hasKey("Stars"));
    EXPECT_FALSE(store.hasKey("Best"));
    EXPECT_TRUE(this->log.containsSubstring("'Best'"));
}

TYPED_TEST(StoreSemantics, AllListsEveryKeySortedByBytes) {
    SettingsStore& store = *this->opened;
    std::vector<std::string> keys{"b", "B", "a.b", "\xc3\xa4", "it's", "a", " lead"};
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
    store.setFloat("Z", 0.5f);
    const auto entries = store.all();
    std::vector<std::string> listed;
    for (const auto& entry : entries) listed.push_back(entry.key);
    keys.push_back("Z");
    // std::string compares its chars as unsigned bytes, which gives " lead", "B", "Z", "a", "a.b",
    // "b", "it's" and last the key starting with 0xc3. A backend that ignored case or compared
    // signed chars would list them differently.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(listed, keys);
    for (const auto& entry : entries) EXPECT_EQ(StoredValue(entry.value), store.get(entry.key)) << entry.key;
}

TYPED_TEST(StoreSemantics, EmptyKeyIsAKeyLikeAnyOther) {
    SettingsStore& store = *this->opened;
    // Bound to an SQLite statement as it stands, a null pointer means NULL and not empty text, so
    // this case needs handling of its own.
    store.setInt(std::string_view{}, 5); // a default view has no data pointer at all
    EXPECT_EQ(store.getInt(""), 5);
    EXPECT_TRUE(store.hasKey(std::string_view{}));
    EXPECT_FALSE(store.hasKey(" "));
}

} // namespace

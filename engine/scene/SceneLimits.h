#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// What one scene file may ask of the loader. A file past any limit is refused whole, with a located
/// diagnostic, before any object is built: a few bytes of nested repeats cannot ask for millions of objects,
/// and loading costs memory and time in proportion to what the file holds.
struct SceneLimits {
    static constexpr std::size_t kMaxFileBytes = 64u << 20; ///< bytes of the file
    static constexpr int kMaxNesting = 128;                 ///< levels of JSON arrays and objects
    static constexpr int kMaxObjectDepth = 48;              ///< levels of objects under one root (a root is 1)
    static constexpr std::uint64_t kMaxObjects = 50000;     ///< objects, every repeated copy counted
    static constexpr std::uint64_t kMaxComponents = 100000; ///< components, every repeated copy counted
    /// Roughly the bytes of the file were every repeat and "each" list written out in full.
    static constexpr std::uint64_t kMaxExpandedBytes = 32u << 20;
    static constexpr int kMaxRepeatCount = 10000;   ///< copies of one "repeat"
    static constexpr int kMaxEachCount = 100000;    ///< elements of one "each" list
    static constexpr std::size_t kMaxReports = 200; ///< diagnostics listed for one file; the rest are counted
};

} // namespace engine

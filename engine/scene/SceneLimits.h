#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// What one scene, with every file it includes, may ask of the loader. A scene past any limit is refused
/// whole, with a located diagnostic, before any object is built: a few bytes of nested repeats or
/// includes cannot ask for millions of objects, and loading costs memory and time in proportion to what
/// the files hold.
struct SceneLimits {
    /// Each file on its own: the scene's and every file it includes.
    static constexpr std::size_t kMaxFileBytes = 64u << 20; ///< bytes of one file
    static constexpr int kMaxNesting = 128;                 ///< levels of JSON arrays and objects in one file

    /// The scene as built, with what its included files bring.
    static constexpr int kMaxObjectDepth = 48;              ///< levels of objects under one root (a root is 1)
    static constexpr std::uint64_t kMaxObjects = 50000;     ///< objects, every repeated copy counted
    static constexpr std::uint64_t kMaxComponents = 100000; ///< components, every repeated copy counted
    /// Roughly the bytes of the scene were every include, repeat and "each" list written out in full.
    static constexpr std::uint64_t kMaxExpandedBytes = 32u << 20;
    static constexpr int kMaxRepeatCount = 10000;      ///< copies of one "repeat"
    static constexpr int kMaxEachCount = 100000;       ///< elements of one "each" list
    static constexpr std::size_t kMaxIncludeDepth = 8; ///< files included within included files
    static constexpr std::size_t kMaxReports = 200;    ///< diagnostics listed for one scene (all its files)
};

} // namespace engine

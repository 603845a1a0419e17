#pragma once
// Internal: the line of every value in a JSON text, by JSON pointer. The JSON library parses without
// keeping positions, so the scene loader scans the (already validated) text once to place its messages.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::detail {

/// The first line at which a text nests arrays and objects deeper than maxDepth, or 0 when it does not.
/// Safe on any text, valid JSON or not: it only counts brackets outside strings.
int lineOfExcessNesting(std::string_view text, int maxDepth);

class JsonLineMap {
public:
    /// A key that appears twice in one JSON object (the parser keeps only the last).
    struct DuplicateKey {
        std::string key;
        int line = 0;
    };

    /// Scans text, which should be valid JSON (the parser has accepted it); on anything else it still ends,
    /// with the lines it could place. Memory is in proportion to the text, however deep it nests.
    explicit JsonLineMap(std::string_view text);

    /// Line (1-based) where the value at a JSON pointer starts; for an object member, the line of its key.
    /// 0 when the pointer names no value of the text.
    int lineOf(std::string_view pointer) const;
    const std::vector<DuplicateKey>& duplicateKeys() const { return m_duplicates; }

    /// The JSON pointer form of one key or index ("~" and "/" escaped).
    static std::string escapeToken(std::string_view token);

private:
    /// One value: where it starts and, for an array or object, which container it is (-1 for a scalar).
    struct Place {
        int line = 0;
        int container = -1;
    };
    struct Container {
        bool object = false;
        std::vector<Place> elements; ///< arrays: one place per element, in order
    };

    void scan(std::string_view text);
    /// Object members are kept in one table keyed by the container and the decoded key, so that no value
    /// holds its whole pointer (that would cost memory in proportion to the square of the depth).
    static std::string memberKey(int container, std::string_view key);

    Place m_root;
    std::vector<Container> m_containers;
    std::unordered_map<std::string, Place> m_members;
    std::vector<DuplicateKey> m_duplicates;
};

} // namespace engine::detail

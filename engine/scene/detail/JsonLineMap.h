#pragma once
// Internal: the line of every value in a JSON text, by JSON pointer. The JSON library parses without
// keeping positions, so the scene loader scans the (already validated) text once to place its messages.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::detail {

class JsonLineMap {
public:
    /// A key that appears twice in one JSON object (the parser keeps only the last).
    struct DuplicateKey {
        std::string key;
        int line = 0;
    };

    /// Scans text, which must be valid JSON (the parser has accepted it).
    explicit JsonLineMap(std::string_view text);

    /// Line (1-based) where the value at a JSON pointer starts; for an object member, the line of its key.
    /// 0 when the pointer names no value of the text.
    int lineOf(std::string_view pointer) const;
    const std::vector<DuplicateKey>& duplicateKeys() const { return m_duplicates; }

    /// The JSON pointer form of one key or index ("~" and "/" escaped).
    static std::string escapeToken(std::string_view token);

private:
    std::unordered_map<std::string, int> m_lines;
    std::vector<DuplicateKey> m_duplicates;
};

} // namespace engine::detail

#pragma once
// Lookups in the render models' constant tables of named entries (materials, particle presets), each
// entry with a `name` member.
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The entry of that exact name, or null.
template <class T>
const T* findNamed(std::span<const T> table, std::string_view name) {
    for (const T& entry : table)
        if (entry.name == name) return &entry;
    return nullptr;
}

/// Every entry's name, comma-separated, for messages.
template <class T>
std::string namesOf(std::span<const T> table) {
    std::string list;
    for (const T& entry : table) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

} // namespace engine

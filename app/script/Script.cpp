/*
 * Looks up arguments by placeholder name with a linear scan; if a name was added twice, the first
 * one wins.
 */
#include "app/script/Script.h"

#include <stdexcept>

namespace script {

const Arg& Args::operator[](std::string_view name) const {
    for (const Arg& a : m_list)
        if (a.name == name) return a;
    throw std::logic_error("the form has no argument " + std::string(name));
}

bool Args::has(std::string_view name) const {
    for (const Arg& a : m_list)
        if (a.name == name) return true;
    return false;
}

} // namespace script

/*
 * Keeps one copy of each distinct notice and replays the earlier ones to a listener that joins
 * late.
 */
#include "engine/ui/Notices.h"

#include <algorithm>

namespace engine {

void Notices::post(std::string text) {
    if (std::find(m_notices.begin(), m_notices.end(), text) != m_notices.end()) return;
    m_notices.push_back(std::move(text));
    // Passes the stored string, since `text` has been moved from.
    for (auto& listener : m_listeners) listener(m_notices.back());
}

void Notices::watch(Listener listener) {
    for (const auto& notice : m_notices) listener(notice);
    m_listeners.push_back(std::move(listener));
}

} // namespace engine

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Short lines the game tells the player outside of its scenes, kept for the whole run: "Saving is off: ...".
/// They belong to no scene, so a scene load keeps them. The window draws them as a strip along the top of
/// the screen; a headless run prints each one once to standard error. Main thread only.
class Notices {
public:
    using Listener = std::function<void(const std::string&)>;

    /// Adds a notice and tells every listener; the same text again is kept once and told once.
    void post(std::string text);
    /// Every notice so far, oldest first.
    const std::vector<std::string>& all() const { return m_notices; }
    /// Calls listener now for every notice so far, then for each one posted later.
    void watch(Listener listener);

private:
    std::vector<std::string> m_notices;
    std::vector<Listener> m_listeners;
};

} // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Named analogue controls ("throttle", "brake", "steer", "handbrake", ...) that input sources hold at a
/// value: the keyboard and game controllers in a window, the `input` command of an automation script in a
/// headless run. On-screen controls read them beside their own pointer presses. A control never set reads 0.
class Controls {
public:
    void set(std::string_view name, float value) { m_values[std::string(name)] = value; }
    float get(std::string_view name) const {
        auto it = m_values.find(std::string(name));
        return it == m_values.end() ? 0.0f : it->second;
    }
    void clear() { m_values.clear(); }

private:
    std::unordered_map<std::string, float> m_values;
};

} // namespace engine

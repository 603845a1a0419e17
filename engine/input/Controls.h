#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// What one named control accepts, as the layer that reads it declares it at start-up.
struct ControlDeclaration {
    std::string name;
    float min = 0, max = 1; ///< the range a source may hold it in
    bool onOff = false;     ///< only min (off) or max (on), nothing between
    std::string help;       ///< one line for help texts: what holding it does

    /// Whether a source may hold the control at this value.
    bool accepts(float value) const { return onOff ? value == min || value == max : value >= min && value <= max; }
    /// "0..1" for a range, "0|1" for an on/off control.
    std::string rangeText() const;
};

/// Named analogue controls ("throttle", "brake", "steer", "handbrake", ...) that input sources hold at a
/// value: the keyboard and game controllers in a window, the `input` command of an automation script in a
/// headless run. On-screen controls read them beside their own pointer presses. A control never set reads 0.
///
/// The layers that read controls declare them (name, range or on/off, help) once at start-up, so tools can
/// list them and check what they are asked to hold. set() itself takes any name and value: the sources in
/// the engine's own code write only what they know.
class Controls {
public:
    void set(std::string_view name, float value) {
        if (auto it = m_values.find(name); it != m_values.end()) it->second = value;
        else m_values.emplace(std::string(name), value);
    }
    /// Looked up without making a string: cars read their controls every step.
    float get(std::string_view name) const {
        auto it = m_values.find(name);
        return it == m_values.end() ? 0.0f : it->second;
    }
    /// Forgets every held value (declarations stay).
    void clear() { m_values.clear(); }

    /// Declares a control held anywhere from min to max; a second declaration of a name replaces the first.
    void declare(std::string name, float min, float max, std::string help);
    /// Declares an on/off control: 0 off, 1 on.
    void declareOnOff(std::string name, std::string help);
    /// The declaration of a control, or null when none was made.
    const ControlDeclaration* declaration(std::string_view name) const;
    /// Every declaration, in the order made.
    const std::vector<ControlDeclaration>& declarations() const { return m_declarations; }

private:
    void add(ControlDeclaration declaration);

    /// Hashes a name as a string_view, so a string_view finds a std::string key.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, float, NameHash, std::equal_to<>> m_values;
    std::vector<ControlDeclaration> m_declarations;
};

} // namespace engine

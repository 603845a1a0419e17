#pragma once
#include <functional>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"

namespace engine {

/// A value between a minimum and a maximum. Changing the value (from code or by the player) runs the
/// change calls and listeners, but only when the value actually changes.
class ValueControl : public Component {
public:
    bool interactable = true;
    std::vector<ActionBinding> onValueChanged; ///< bound calls receive the new value when they take a float

    /// Always inside the current range, also after the range changes under a value set earlier.
    float value() const { return clampValue(m_value); }
    void setValue(float v);
    void addListener(std::function<void(float)> listener) { m_listeners.push_back(std::move(listener)); }
    void removeAllListeners() { m_listeners.clear(); }

    static void reflect(TypeBuilder<ValueControl>& t);

protected:
    virtual float clampValue(float v) const = 0;
    float m_value = 0;

private:
    std::vector<std::function<void(float)>> m_listeners;
};

/// A slider from minValue to maxValue (the loading bar, volume indicators).
class Slider : public ValueControl {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    static void reflect(TypeBuilder<Slider>& t);

protected:
    float clampValue(float v) const override;
};

/// A scrollbar whose value runs 0..1 (the gear lever).
class Scrollbar : public ValueControl {
public:
    float size = 0.2f;     ///< handle size as a fraction of the track
    int numberOfSteps = 0; ///< 0: continuous

    static void reflect(TypeBuilder<Scrollbar>& t);

protected:
    float clampValue(float v) const override;
};

} // namespace engine

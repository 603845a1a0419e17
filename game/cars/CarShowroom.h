#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The developer showroom: lines every car up on the floor, or shows one alone on the stand under the
/// garage camera, to look the cars over side by side and one by one.
class CarShowroom : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> cars;
    engine::Ref<engine::GameObject> stand; ///< the car shown stands on its top, at its origin
    /// Active while a car is shown; it keeps its direction to the stand and stands back for bigger cars.
    engine::Ref<engine::GameObject> standCamera;
    engine::Ref<engine::GameObject> lineupCamera; ///< active while the cars stand in line
    engine::Vec3 lineupStart{0, 0, 20};           ///< m: the first car's place on the floor
    float spacing = 3.6f;                         ///< m between cars in a row
    float rowSpacing = 9;                         ///< m between rows
    int perRow = 9;
    float standYaw = 35; ///< degrees the shown car is turned on the stand
    int shown = -1;      ///< the car on the stand, or -1 while they stand in line

    /// Every car on the floor, in rows, under the lineup camera.
    void LineUp();
    /// Car `index` alone on the stand under the garage camera.
    void Show(int index);

    static void reflect(engine::TypeBuilder<CarShowroom>& t);

protected:
    void onStart() override;

private:
    engine::Vec3 m_cameraOffset{0}; ///< the stand camera's place from the stand, as the scene puts it
    void place(engine::GameObject& car, const engine::Vec3& ground, float yaw);
    void useCamera(bool standView);
};

} // namespace game

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

struct FieldProblem;
struct Material;

/// The generated shapes a MeshRenderer can draw. Each fills the box `size` centred on its object (before
/// the object's scale), in the object's axes:
/// - Box: the box itself. Sphere: the ellipsoid inside it. Plane: a flat size.x × size.z face at y = 0,
///   facing +Y (size.y is ignored). Water: a plane the front end draws as moving water.
/// - Cylinder, Capsule: upright along Y, the round section filling size.x × size.z.
/// - Ramp: a wedge rising along +Z, from height 0 at the -Z end to size.y at the +Z end.
/// - Wheel: a cylinder lying along X (width size.x, diameter from size.y and size.z), with a tyre and rim.
/// - Coin: a disc facing ±Z (diameter from size.x and size.y, thickness size.z), with a rim.
/// - Arrow: a flat arrow in the X-Z plane pointing +Z.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Ramp, Wheel, Coin, Arrow, Water };

/// The shape a name stands for ("box", "ramp", ...), or none.
std::optional<MeshShape> meshShapeFromName(std::string_view name);
/// Every shape name, comma-separated, for messages.
const char* meshShapeNames();

/// Draws a generated shape at its object in a material of the library (engine/render/Material.h). Data
/// only: the front end draws it. The component's enabled flag shows and hides it.
class MeshRenderer : public Component {
public:
    std::string shape = "box";          ///< one of meshShapeNames(); another is a scene's load error
    Vec3 size{1, 1, 1};                 ///< m, see MeshShape
    Colour colour{0.8f, 0.8f, 0.8f, 1}; ///< tints the material; its alpha below 1 makes the part see-through
    bool emissive = false;              ///< lit by itself: full colour in shade and at night, no shading
    bool castShadows = true;
    float blink = 0; ///< Hz; above 0 the part's own light (an emissive part or a shining material) flashes on
                     ///< and off this many times a second, in real time
    float halo = 0;  ///< m; above 0, a soft glow this wide is drawn around a part that shines

    MeshShape shapeKind() const { return meshShapeFromName(shape).value_or(MeshShape::Box); }

    /// The material's name as written; empty picks the shape's own ("water" for water, else "plain").
    const std::string& material() const { return m_materialName; }
    /// Names the material; an unknown name is logged (and drawn as "plain") once the part is in play.
    void setMaterial(std::string name);
    /// The material drawn: the one named, else the shape's own.
    const Material& materialKind() const;
    /// True when the part gives light of its own (emissive, or a material that shines).
    bool shines() const;

    static void reflect(TypeBuilder<MeshRenderer>& t);

protected:
    void onCreate() override;

private:
    std::vector<FieldProblem> validate() const;
    std::string m_materialName;
    const Material* m_material = nullptr; ///< null: the shape's own
};

} // namespace engine

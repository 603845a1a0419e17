#pragma once
// The frame's meshes sorted into instanced batches: culled to what the camera (or a shadow cascade) can
// see, grouped by surface program, then material, then shape, so state changes are few, and near to far
// inside a group, so hidden pixels fail the depth test before they are shaded. Broad parts the eye stands
// over or in (the ground, a seabed, the road underfoot) come after all that, nearest surface first.
#include <vector>

#include "frontend/render/Culling.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/ShadowCascades.h"

namespace frontend {

/// Per instance, as the surface program reads it: model matrix, normal matrix columns (their w: drawn
/// unshaded, its own light now, unused), colour.
struct Instance {
    float model[16];
    float normal[12];
    float colour[4];
};

/// Consecutive instances of one shape, at one detail, in one material.
struct Batch {
    Shape shape = Shape::Box;
    MeshDetail detail = MeshDetail::Fine;
    int material = 0; ///< index into engine::materialLibrary()
    int first = 0, count = 0;
};

struct DrawLists {
    std::vector<Instance> instances;
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;          ///< far to near
    std::vector<std::vector<Batch>> casters; ///< per shadow cascade
    int culled = 0;                          ///< meshes left out of the camera's view this frame
};

/// The order surface programs draw in: small lit parts first, the broad ground last, so the ground's
/// pixels hidden under roads, ramps and cars are rejected by depth rather than shaded.
int drawOrderOf(int material);

/// The detail a part needs seen from `eye`: coarse once its sphere spans less than about 7 degrees.
MeshDetail detailFor(const DrawItem& item, const engine::Vec3& eye);

/// Fills `out` (reusing its storage) from the frame: the camera's view culls opaque and transparent
/// meshes; each cascade's volume culls its shadow casters.
void buildDrawLists(const RenderFrame& frame, const std::vector<ShadowCascade>& cascades, DrawLists& out);

} // namespace frontend

#include "frontend/render/DrawLists.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace frontend {
namespace {

using engine::SurfacePattern;

Instance pack(const DrawItem& item) {
    Instance in{};
    std::memcpy(in.model, glm::value_ptr(item.model), sizeof in.model);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) in.normal[c * 4 + r] = normal[c][r];
    in.normal[3] = item.unshaded ? 1.0f : 0.0f;
    in.normal[7] = item.light;
    std::memcpy(in.colour, glm::value_ptr(item.colour), sizeof in.colour);
    return in;
}

/// An item on its way into a list: what it is, how much detail it gets, and the key it sorts by.
struct Entry {
    const DrawItem* item;
    MeshDetail detail;
    float distance; ///< m from the eye to its sphere (0 inside it), or to its centre for see-through parts
    /// The eye stands inside its sphere (the ground, the seabed, the road underfoot): it may fill much of the
    /// view, so it is drawn after the rest, nearest surface first.
    bool broad = false;
    float reach = 0; ///< m from the eye to its box, for broad parts
};

/// m from `eye` to the nearest point of the item's box (its shape's [-0.5, 0.5]^3 through its model matrix):
/// for a ground beneath the eye, its height below it, whatever its width.
float distanceToBox(const DrawItem& item, const engine::Vec3& eye) {
    const float reachY = item.shape == Shape::Capsule ? 2.0f : 1.0f;
    const engine::Vec3 offset = eye - engine::Vec3(item.model[3]);
    engine::Vec3 nearest(0);
    for (int a = 0; a < 3; ++a) {
        const engine::Vec3 axis(item.model[a]);
        const float length = glm::length(axis) * (a == 1 ? reachY : 1.0f);
        if (length < 1e-6f) continue; // a flat shape: no extent that way
        const engine::Vec3 unit = glm::normalize(axis);
        nearest += unit * std::clamp(glm::dot(offset, unit), -0.5f * length, 0.5f * length);
    }
    return glm::distance(offset, nearest);
}

/// Appends the entries as batches, starting a new one wherever shape, detail or material change.
void append(const std::vector<Entry>& entries, std::vector<Instance>& instances, std::vector<Batch>& out,
            bool byMaterial) {
    for (const Entry& e : entries) {
        const int material = byMaterial ? e.item->material : 0;
        const Batch* last = out.empty() ? nullptr : &out.back();
        if (!last || last->shape != e.item->shape || last->detail != e.detail || last->material != material ||
            last->first + last->count != static_cast<int>(instances.size()))
            out.push_back({e.item->shape, e.detail, material, static_cast<int>(instances.size()), 0});
        instances.push_back(pack(*e.item));
        ++out.back().count;
    }
}

bool opaqueOrder(const Entry& a, const Entry& b) {
    // Broad parts last, nearest first whatever they are made of: a backdrop's ground far below the level's
    // floor, drawn before the floor, would have every pixel the floor then covers shaded for nothing.
    if (a.broad != b.broad) return b.broad;
    if (a.broad && a.reach != b.reach) return a.reach < b.reach;
    const int oa = drawOrderOf(a.item->material), ob = drawOrderOf(b.item->material);
    if (oa != ob) return oa < ob;
    if (a.item->material != b.item->material) return a.item->material < b.item->material;
    if (a.item->shape != b.item->shape) return a.item->shape < b.item->shape;
    if (a.detail != b.detail) return a.detail < b.detail;
    // Near first; among parts the eye stands in (the ground), the smaller first, as it covers the larger.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.item->radius < b.item->radius;
}

/// The camera's meshes in view, sorted for drawing; counts the rest as culled.
void cameraLists(const RenderFrame& frame, DrawLists& out) {
    const Frustum view = Frustum::fromViewProjection(frame.view.projection * frame.view.view);
    const engine::Vec3 eye = frame.view.eye;
    std::vector<Entry> opaque, transparent;
    for (const DrawItem& item : frame.opaque) {
        if (!view.intersectsSphere(item.centre, item.radius)) ++out.culled;
        else {
            Entry e{&item, detailFor(item, eye), std::max(0.0f, glm::distance(item.centre, eye) - item.radius)};
            e.broad = e.distance == 0;
            if (e.broad) e.reach = distanceToBox(item, eye);
            opaque.push_back(e);
        }
    }
    for (const DrawItem& item : frame.transparent) {
        if (!view.intersectsSphere(item.centre, item.radius)) ++out.culled;
        else transparent.push_back({&item, detailFor(item, eye), glm::distance(item.centre, eye)});
    }
    std::sort(opaque.begin(), opaque.end(), opaqueOrder);
    std::stable_sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
    append(opaque, out.instances, out.opaque, true);
    append(transparent, out.instances, out.transparent, true);
}

/// Each cascade's shadow casters: depth only, coarse, so one batch per shape is all they need.
void casterLists(const RenderFrame& frame, const std::vector<ShadowCascade>& cascades, DrawLists& out) {
    std::vector<Entry> casters;
    for (size_t c = 0; c < cascades.size(); ++c) {
        casters.clear();
        for (const auto* list : {&frame.opaque, &frame.transparent})
            for (const DrawItem& item : *list)
                if (item.castsShadow && cascades[c].volume.intersectsSphere(item.centre, item.radius))
                    casters.push_back({&item, MeshDetail::Coarse, 0}); // a soft shadow hides the facets
        std::stable_sort(casters.begin(), casters.end(), [](const Entry& a, const Entry& b) {
            return a.item->shape != b.item->shape ? a.item->shape < b.item->shape : a.detail < b.detail;
        });
        append(casters, out.instances, out.casters[c], false);
    }
}

} // namespace

int drawOrderOf(int material) {
    switch (engine::materialLibrary()[static_cast<size_t>(material)].pattern) {
    case SurfacePattern::None: return 0;
    case SurfacePattern::Hazard: return 1;
    case SurfacePattern::Checker: return 2;
    case SurfacePattern::Wood: return 3;
    case SurfacePattern::Concrete: return 4;
    case SurfacePattern::Asphalt: return 5;
    case SurfacePattern::Noise: return 6;
    case SurfacePattern::Water: return 7;
    }
    return 0;
}

MeshDetail detailFor(const DrawItem& item, const engine::Vec3& eye) {
    constexpr float kCoarseBelow = 0.06f; ///< sphere radius over distance, about 3.5 degrees
    if (item.radius < glm::distance(item.centre, eye) * kCoarseBelow) return MeshDetail::Coarse;
    if (item.shape != Shape::Water) return MeshDetail::Fine;
    const float across = glm::length(engine::Vec3(item.model[0])), along = glm::length(engine::Vec3(item.model[2]));
    // A lake's fine cells would be wider than two of its waves, which no grid that size can show: the ripples
    // drawn on it are all the waves it gets, and its coarse grid serves as well.
    const float wave = engine::materialLibrary()[static_cast<size_t>(item.material)].patternScale;
    if (std::max(across, along) / kFineWaterCells > 2 * wave) return MeshDetail::Coarse;
    // A water crossing is many times longer than wide: a square grid would spend most of its rows across it.
    return along >= kLongWaterRatio * across ? MeshDetail::Long : MeshDetail::Fine;
}

void buildDrawLists(const RenderFrame& frame, const std::vector<ShadowCascade>& cascades, DrawLists& out) {
    out.instances.clear();
    out.opaque.clear();
    out.transparent.clear();
    out.casters.resize(cascades.size());
    for (auto& list : out.casters) list.clear();
    out.culled = 0;
    cameraLists(frame, out);
    casterLists(frame, cascades, out);
}

} // namespace frontend

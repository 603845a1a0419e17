/*
 * Holds the fixed table of materials and answers lookups in it by name and by position. All the
 * functions work on the same constant array, so a material's index is its place in that table, and
 * reordering the rows changes the indices and which material comes first.
 */
#include "engine/render/Material.h"

#include <array>

#include "engine/render/NamedTable.h"

namespace engine {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For 0xf5c518 the bytes are 245, 197
// and 24, giving about 0.96, 0.77 and 0.09.
constexpr Colour rgb(unsigned hex) {
    return Colour{static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
                  static_cast<float>(hex & 0xff) / 255, 1};
}

using P = SurfacePattern;

// name, colour, pattern colour, pattern, pattern scale (m), roughness, metallic, clearcoat, emission, opacity
const std::array kLibrary{
    Material{"plain", rgb(0xffffff), rgb(0xffffff), P::None, 1, 0.8f, 0, 0, 0, 1},
    Material{"paint", rgb(0xffffff), rgb(0xffffff), P::None, 1, 0.45f, 0, 1, 0, 1},
    Material{"metal", rgb(0xc9cdd3), rgb(0xffffff), P::None, 1, 0.4f, 1, 0, 0, 1},
    Material{"chrome", rgb(0xf0f2f5), rgb(0xffffff), P::None, 1, 0.1f, 1, 0, 0, 1},
    Material{"glass", rgb(0x26323e), rgb(0xffffff), P::None, 1, 0.05f, 0, 1, 0, 0.8f},
    Material{"rubber", rgb(0x2c2c2e), rgb(0xffffff), P::None, 1, 0.95f, 0, 0, 0, 1},
    Material{"plastic", rgb(0xffffff), rgb(0xffffff), P::None, 1, 0.5f, 0, 0, 0, 1},
    Material{"asphalt", rgb(0x45474c), rgb(0xf2f0e6), P::Asphalt, 3, 0.9f, 0, 0, 0, 1},
    Material{"tarmac", rgb(0x45474c), rgb(0x36383c), P::Noise, 0.6f, 0.9f, 0, 0, 0, 1},
    Material{"concrete", rgb(0xbdb8ae), rgb(0xa39e94), P::Concrete, 4, 0.85f, 0, 0, 0, 1},
    Material{"grass", rgb(0x6a9a3c), rgb(0x4a7a2c), P::Noise, 2.5f, 0.95f, 0, 0, 0, 1},
    Material{"dirt", rgb(0x94714c), rgb(0x6f5236), P::Noise, 1.5f, 0.95f, 0, 0, 0, 1},
    Material{"sand", rgb(0xdcc48e), rgb(0xc1a36e), P::Noise, 1.2f, 0.9f, 0, 0, 0, 1},
    Material{"hazard", rgb(0xf5c518), rgb(0x1c1c1c), P::Hazard, 0.5f, 0.75f, 0, 0, 0, 1},
    Material{"checker", rgb(0xf4f4f4), rgb(0x161616), P::Checker, 1, 0.75f, 0, 0, 0, 1},
    Material{"wood", rgb(0xb07a44), rgb(0x7a5230), P::Wood, 0.3f, 0.8f, 0, 0, 0, 1},
    Material{"water", rgb(0x1d5f7a), rgb(0x8fd0dc), P::Water, 5, 0.05f, 0, 1, 0, 0.85f},
    Material{"light", rgb(0xffffff), rgb(0xffffff), P::None, 1, 0.3f, 0, 0, 1, 1},
};

} // namespace

std::span<const Material> materialLibrary() { return kLibrary; }

const Material* findMaterial(std::string_view name) { return findNamed(materialLibrary(), name); }

// Subtracts addresses, so the argument must be an element of the library itself and not a copy.
// The second row, "paint", gives 1.
int materialIndex(const Material& material) { return static_cast<int>(&material - kLibrary.data()); }

// The text is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::string& materialNames() {
    static const std::string names = namesOf(materialLibrary());
    return names;
}

} // namespace engine

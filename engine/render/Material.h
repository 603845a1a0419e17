#pragma once
// The material library: the named surface looks that a MeshRenderer can ask for. Data only; the front end
// shades them, generating every pattern itself (nothing is loaded from image files).
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

/// The procedural pattern a material lays over its colour. Patterns are measured in the surface's own
/// metres (the object's size and scale included), so a stretched box keeps square checks and 3 m dashes.
enum class SurfacePattern {
    None,     ///< the colour alone
    Noise,    ///< the colour and patternColour mottled at patternScale m (grass, dirt, sand, tarmac)
    Asphalt,  ///< speckled road with lane markings along the object's Z axis: solid edge lines and a dashed
              ///< centre line in patternColour, dashes patternScale m long
    Concrete, ///< fine grain with expansion joints every patternScale m
    Hazard,   ///< diagonal stripes of the colour and patternColour, each patternScale m wide
    Checker,  ///< squares of the colour and patternColour, patternScale m wide
    Wood,     ///< planks along the object's Z axis, patternScale m wide, grain in patternColour
    Water,    ///< moving waves patternScale m long; deep colour, patternColour in the crests and shallows
};

/// One named look. Colours are as written in scene files (sRGB); both are multiplied by the
/// MeshRenderer's colour, which tints the material (leave it white for the material's own colours).
struct Material {
    std::string_view name;
    Colour colour{1, 1, 1, 1};
    Colour patternColour{1, 1, 1, 1};
    SurfacePattern pattern = SurfacePattern::None;
    float patternScale = 1; ///< m, one repeat of the pattern
    float roughness = 0.8f; ///< 0 polished (a small bright highlight, sharp reflections) to 1 matt (none)
    float metallic = 0;     ///< 0 plastic, paint, stone; 1 metal, whose highlight and reflections take its colour
    float clearcoat = 0;    ///< 0..1, a glossy varnish over the colour: car paint's sharp highlight and sky
    float emission = 0;     ///< 0 lit by the sun and sky; 1 shines with its own colour (lamps), more glows
    float opacity = 1;      ///< 1 solid; less lets what lies behind show through (glass, water)
};

/// Every material, in the order the README lists them; the first, "plain", is the default.
std::span<const Material> materialLibrary();
/// The material a name stands for, or null. Names are exact, as scene files write them ("asphalt").
const Material* findMaterial(std::string_view name);
/// The position of a material in materialLibrary().
int materialIndex(const Material& material);
/// Every material's name, comma-separated, for messages.
const std::string& materialNames();

} // namespace engine

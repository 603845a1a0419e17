#pragma once
// The one texture the renderer generates at start-up: tiling noise that the surface patterns (grass, dirt,
// asphalt grain, wood) and the clouds sample, so no pattern needs an image file.
#include <cstdint>
#include <vector>

namespace frontend {

/// size × size RGBA texels, each channel its own seamlessly tiling noise, from fine grain (red) through
/// middle (green, alpha) to broad blotches (blue), spread over the whole 0..255 range. The same every
/// run. `size` must be a power of two of at least 32.
std::vector<std::uint8_t> makeNoiseTexture(int size);

} // namespace frontend

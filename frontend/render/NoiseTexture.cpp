#include "frontend/render/NoiseTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {
namespace {

/// A lattice value in 0..1 at whole coordinates, repeating every `period` cells.
float lattice(int x, int y, int period, std::uint32_t seed) {
    auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    std::uint32_t h = wrap(x) * 374761393u + wrap(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

/// Value noise at (u, v) in 0..1, with `cells` lattice cells across the tile.
float valueNoise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    const float a = lattice(x0, y0, cells, seed), b = lattice(x0 + 1, y0, cells, seed);
    const float c = lattice(x0, y0 + 1, cells, seed), d = lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

/// Four octaves, each twice as fine and half as strong, starting at `cells` across.
float fractal(float u, float v, int cells, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += valueNoise(u, v, cells << octave, seed + static_cast<std::uint32_t>(octave)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

} // namespace

std::vector<std::uint8_t> makeNoiseTexture(int size) {
    constexpr std::array<int, 4> kCells{32, 8, 4, 16}; // red fine, green middle, blue broad, alpha between
    const size_t texels = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<float> values(texels * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (size_t ch = 0; ch < 4; ++ch) {
                const float u = static_cast<float>(x) / static_cast<float>(size);
                const float v = static_cast<float>(y) / static_cast<float>(size);
                values[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + ch] =
                    fractal(u, v, std::min(kCells[ch], size), static_cast<std::uint32_t>(ch * 17 + 3));
            }
    // Stretch each channel over the whole range: fractal sums crowd around the middle.
    std::vector<std::uint8_t> out(values.size());
    for (size_t ch = 0; ch < 4; ++ch) {
        float lo = 1, hi = 0;
        for (size_t i = ch; i < values.size(); i += 4) lo = std::min(lo, values[i]), hi = std::max(hi, values[i]);
        const float span = std::max(hi - lo, 1e-6f);
        for (size_t i = ch; i < values.size(); i += 4)
            out[i] = static_cast<std::uint8_t>(std::lround((values[i] - lo) / span * 255));
    }
    return out;
}

} // namespace frontend

#include "PngCheck.h"

#include <cmath>
#include <stb_image.h>
#include <unordered_set>

namespace frontendtest {

bool readPngStats(const std::string& path, PngStats& stats, std::string& why) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &stats.width, &stats.height, &channels, 3);
    if (!data) return why = path + ": not a readable image (" + stbi_failure_reason() + ")", false;
    std::unordered_set<unsigned> colours;
    double sum = 0, sumSquares = 0;
    const size_t pixels = static_cast<size_t>(stats.width) * static_cast<size_t>(stats.height);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = data + 3 * i;
        colours.insert(static_cast<unsigned>(p[0] >> 3) << 10 | static_cast<unsigned>(p[1] >> 3) << 5 | (p[2] >> 3));
        double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        sumSquares += luma * luma;
    }
    stbi_image_free(data);
    stats.distinctColours = static_cast<int>(colours.size());
    stats.meanLuma = pixels ? sum / static_cast<double>(pixels) : 0;
    stats.lumaDeviation =
        pixels ? std::sqrt(std::max(0.0, sumSquares / static_cast<double>(pixels) - stats.meanLuma * stats.meanLuma))
               : 0;
    return true;
}

bool checkScreenshot(const std::string& path, int width, int height, std::string& why) {
    PngStats s;
    if (!readPngStats(path, s, why)) return false;
    if (s.width != width || s.height != height)
        return why = path + ": " + std::to_string(s.width) + "x" + std::to_string(s.height) + ", expected " +
                     std::to_string(width) + "x" + std::to_string(height),
               false;
    if (s.distinctColours < 16 || s.lumaDeviation < 4)
        return why = path + ": looks blank or uniform (" + std::to_string(s.distinctColours) +
                     " colours, brightness spread " + std::to_string(s.lumaDeviation) + ")",
               false;
    return true;
}

} // namespace frontendtest

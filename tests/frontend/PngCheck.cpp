/*
 * Decodes an image into RGB bytes and reduces them to numbers that tell a real picture from a
 * blank or noisy one. checkScreenshot drives the main path: readPngStats decodes through readRgb,
 * gathers colour counts and brightness in one pass, and the verdict compares the results with
 * fixed limits. medianCellSpread stands apart and works on an image the caller has already read.
 * Failures travel as a false return with the reason written to `why`, which success leaves
 * untouched.
 */
#include "PngCheck.h"

#include <algorithm>
#include <cmath>
#include <stb_image.h>
#include <unordered_map>

namespace frontendtest {
namespace {

/// A colour with the low 3 bits of each channel dropped, as one number.
unsigned colourKey(const unsigned char* p) {
    // Five bits a channel make a 15-bit key, so (255, 8, 7) gives 31 << 10 | 1 << 5 | 0 = 31776.
    // Values 0 to 7 share a step while 7 and 8 fall in different ones.
    return static_cast<unsigned>(p[0] >> 3) << 10 | static_cast<unsigned>(p[1] >> 3) << 5 | (p[2] >> 3);
}

} // namespace

double RgbImage::luma(int x, int y) const {
    // Nothing checks x and y here, so callers must keep them inside the image.
    const unsigned char* p =
        rgb.data() + 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    // The weights add up to 1, so a grey pixel's brightness is its own channel value and the
    // result stays within 0..255.
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

bool readRgb(const std::string& path, RgbImage& image, std::string& why) {
    int channels = 0;
    // The final 3 makes the decoder deliver RGB whatever the file stores, which the 3-byte stride
    // everywhere else relies on.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    // The comma sets the reason first and then returns false.
    if (!data) return why = path + ": not a readable image (" + stbi_failure_reason() + ")", false;
    image.rgb.assign(data, data + 3 * static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    stbi_image_free(data);
    return true;
}

double dominantColourShare(const RgbImage& image) {
    std::unordered_map<unsigned, size_t> counts;
    size_t top = 0;
    // The increment yields the colour's new count, so the maximum is kept on the way and needs no
    // second pass.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) top = std::max(top, ++counts[colourKey(&image.rgb[i])]);
    const size_t pixels = image.rgb.size() / 3;
    // An image without pixels counts as wholly one colour.
    return pixels ? static_cast<double>(top) / static_cast<double>(pixels) : 1;
}

double medianCellSpread(const RgbImage& image, int x0, int y0, int x1, int y1, int cell) {
    // Within a cell, what a plane through its brightness cannot explain: smooth shading is such a plane,
    // acne is not. On a square grid the least-squares slopes separate: slope_x = sum(dx l) / sum(dx^2).
    const double centre = (cell - 1) / 2.0;
    double moment = 0;
    // For a cell of 4 the offsets are -1.5, -0.5, 0.5 and 1.5, giving 4 * 5 = 20. The slopes
    // divide by this, so a cell must be at least 2 px wide.
    for (int i = 0; i < cell; ++i) moment += (i - centre) * (i - centre) * cell;
    std::vector<double> spreads;
    // The region is clipped to the image and only whole cells are measured; a narrower strip left
    // at the right or bottom is skipped.
    for (int cy = std::max(0, y0); cy + cell <= std::min(y1, image.height); cy += cell)
        for (int cx = std::max(0, x0); cx + cell <= std::min(x1, image.width); cx += cell) {
            double sum = 0, alongX = 0, alongY = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const double l = image.luma(cx + x, cy + y);
                    sum += l;
                    alongX += (x - centre) * l;
                    alongY += (y - centre) * l;
                }
            // Offsets are taken from the cell's centre and cancel out, so the plane's height there
            // is simply the mean.
            const double n = cell * cell, mean = sum / n, slopeX = alongX / moment, slopeY = alongY / moment;
            double residual = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const double r =
                        image.luma(cx + x, cy + y) - (mean + slopeX * (x - centre) + slopeY * (y - centre));
                    residual += r * r;
                }
            spreads.push_back(std::sqrt(residual / n));
        }
    if (spreads.empty()) return 0;
    // Only the middle element has to be in place, so a full sort is not needed. With an even
    // number of cells this is the upper of the two middle values.
    std::nth_element(spreads.begin(), spreads.begin() + static_cast<std::ptrdiff_t>(spreads.size() / 2), spreads.end());
    return spreads[spreads.size() / 2];
}

bool readPngStats(const std::string& path, PngStats& stats, std::string& why) {
    RgbImage image;
    if (!readRgb(path, image, why)) return false;
    stats.width = image.width;
    stats.height = image.height;
    std::unordered_map<unsigned, size_t> colours;
    double sum = 0, sumSquares = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            ++colours[colourKey(
                &image.rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x))])];
            const double luma = image.luma(x, y);
            sum += luma;
            sumSquares += luma * luma;
        }
    const auto pixels = static_cast<double>(image.rgb.size() / 3);
    stats.distinctColours = static_cast<int>(colours.size());
    stats.meanLuma = pixels > 0 ? sum / pixels : 0;
    // Rounding can push the variance of a flat image slightly below zero, and the clamp keeps the
    // square root from returning NaN.
    stats.lumaDeviation =
        pixels > 0 ? std::sqrt(std::max(0.0, sumSquares / pixels - stats.meanLuma * stats.meanLuma)) : 0;
    stats.dominantShare = dominantColourShare(image);
    return true;
}

bool checkScreenshot(const std::string& path, int width, int height, std::string& why) {
    PngStats s;
    if (!readPngStats(path, s, why)) return false;
    if (s.width != width || s.height != height)
        return why = path + ": " + std::to_string(s.width) + "x" + std::to_string(s.height) + ", expected " +
                     std::to_string(width) + "x" + std::to_string(height),
               false;
    if (s.dominantShare > 0.75)
        return why = path + ": mostly one colour (" + std::to_string(static_cast<int>(s.dominantShare * 100)) +
                     "% of the pixels)",
               false;
    // Either shortfall fails the picture: many colours of nearly equal brightness are rejected
    // just like a few strongly contrasting ones.
    if (s.distinctColours < 16 || s.lumaDeviation < 4)
        return why = path + ": looks blank or uniform (" + std::to_string(s.distinctColours) +
                     " colours, brightness spread " + std::to_string(s.lumaDeviation) + ")",
               false;
    return true;
}

} // namespace frontendtest

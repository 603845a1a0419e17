#pragma once
// Checks a screenshot: it must be a PNG of the expected size that shows a picture, not a blank or one
// flat colour.
#include <string>
#include <vector>

namespace frontendtest {

struct PngStats {
    int width = 0, height = 0;
    int distinctColours = 0;  ///< after dropping the low 3 bits of each channel
    double lumaDeviation = 0; ///< standard deviation of brightness, 0..255
    double meanLuma = 0;
    double dominantShare = 0; ///< of the pixels, the commonest colour's (after the same bit dropping)
};

/// The RGB pixels of a PNG, top row first.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; ///< 3 bytes a pixel

    double luma(int x, int y) const;
};

/// Reads a PNG's pixels; false with a reason when it cannot.
bool readRgb(const std::string& path, RgbImage& image, std::string& why);
/// The share (0..1) of the pixels that the commonest colour covers, colours compared on their top 5 bits.
double dominantColourShare(const RgbImage& image);
/// How grainy a region is: split into cells `cell` px square, the median over the cells of the brightness
/// (0..255) that a smooth ramp through each cell leaves unexplained (root mean square). Smooth shading and
/// a few hard edges keep it low; speckle or stripes over a surface (shadow acne) raise it.
double medianCellSpread(const RgbImage& image, int x0, int y0, int x1, int y1, int cell = 4);

/// Reads a PNG; false with a reason when it cannot.
bool readPngStats(const std::string& path, PngStats& stats, std::string& why);
/// The file is width × height, holds at least 16 colours with a brightness spread over 4, and no one
/// colour covers three quarters of it.
bool checkScreenshot(const std::string& path, int width, int height, std::string& why);

} // namespace frontendtest

#pragma once
// Checks a screenshot: it must be a PNG of the expected size that shows a picture, not a blank or one
// flat colour.
#include <string>

namespace frontendtest {

struct PngStats {
    int width = 0, height = 0;
    int distinctColours = 0;  ///< after dropping the low 3 bits of each channel
    double lumaDeviation = 0; ///< standard deviation of brightness, 0..255
    double meanLuma = 0;
};

/// Reads a PNG; false with a reason when it cannot.
bool readPngStats(const std::string& path, PngStats& stats, std::string& why);
/// The file is width × height and holds at least 16 colours with a brightness spread over 4.
bool checkScreenshot(const std::string& path, int width, int height, std::string& why);

} // namespace frontendtest

#pragma once
#include <string>

namespace frontend {

/// Writes the frame just drawn (the back buffer, width × height px) to a PNG file, creating its folders.
/// Returns false with a reason.
bool saveScreenshot(const std::string& path, int width, int height, std::string& error);

/// "DIR/stuntfall-YYYYMMDD-HHMMSS-N.png" for an F12 press.
std::string screenshotName(const std::string& dir, int sequence);

} // namespace frontend

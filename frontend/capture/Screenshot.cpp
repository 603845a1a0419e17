/*
 * Copies the finished frame out of the current OpenGL context's back buffer, forces it opaque,
 * turns it the right way up and writes it as a PNG. It must run after drawing and before the
 * buffer swap, which leaves the back buffer undefined. A separate function builds time-stamped
 * file names.
 */
#include "frontend/capture/Screenshot.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stb_image_write.h>
#include <system_error>
#include <vector>

#include "frontend/gl/Gl.h"

namespace frontend {

bool saveScreenshot(const std::string& path, int width, int height, std::string& error) {
    // In these returns the comma operator fills in the reason first and then yields false.
    if (path.empty()) return error = "no file name", false;
    if (width <= 0 || height <= 0) return error = "the window has no size", false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) return error = "cannot create " + parent.string() + ": " + ec.message(), false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK belongs to the default framebuffer, so that one must be bound for reading here.
    gl::ReadBuffer(GL_BACK);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame has no use for alpha; keep the picture opaque whatever the blending left there.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // OpenGL hands over the bottom row first while a PNG starts at the top: with height 3, output
    // row 0 comes from row 2.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
        return error = "cannot write " + path, false;
    return true;
}

// The stamp is local time to the second, so `sequence` is what separates names made within one
// second.
std::string screenshotName(const std::string& dir, int sequence) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string name = std::string("stuntfall-") + stamp + "-" + std::to_string(sequence) + ".png";
    return dir.empty() ? name : (std::filesystem::path(dir) / name).string();
}

} // namespace frontend

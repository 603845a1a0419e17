#include "frontend/ui/Fonts.h"

#include <imgui.h>
#include <sys/stat.h>

namespace frontend {
namespace {

constexpr const char* kFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr float kSmallPx = 20, kLargePx = 56;

bool exists(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0;
}

} // namespace

std::string Fonts::load() {
    ImGuiIO& io = ImGui::GetIO();
    for (const char* face : kFaces) {
        if (!exists(face)) continue;
        ImFontConfig config;
        config.OversampleH = 2;
        m_small = io.Fonts->AddFontFromFileTTF(face, kSmallPx, &config);
        m_large = io.Fonts->AddFontFromFileTTF(face, kLargePx, &config);
        if (m_small && m_large) return "";
    }
    ImFontConfig config;
    config.SizePixels = kSmallPx;
    m_small = io.Fonts->AddFontDefault(&config);
    config.SizePixels = kLargePx;
    m_large = io.Fonts->AddFontDefault(&config);
    return "no DejaVu font found; using ImGui's built-in font";
}

ImFont* Fonts::forSize(float px) const { return px > kSmallPx * 1.6f ? m_large : m_small; }

} // namespace frontend

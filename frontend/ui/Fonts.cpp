#include "frontend/ui/Fonts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <imgui.h>
#include <iterator>

namespace frontend {
namespace {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "glyph ranges are kept as 16-bit characters");

constexpr const char* kFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
/// What the first frame draws from before it has asked for anything (px).
constexpr float kFirstSizes[] = {14, 20, 28, 40, 56};
constexpr float kSmallestFacePx = 6;
constexpr float kStep = 1.08f;      ///< from one rasterised size to the next above 24 px
constexpr long kForgetFrames = 600; ///< a size not drawn for this long leaves the atlas at its next rebuild

std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Calls `visit` with each character of UTF-8 text that Latin-1 holds (the rest no face of ours draws).
template <class Visit>
void latin1Letters(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) visit(b);
        else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size())
            visit(((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu));
    }
}

} // namespace

float fontRasterSize(float px) {
    if (!(px > kSmallestFacePx)) return kSmallestFacePx;
    if (px >= kLargestFacePx) return kLargestFacePx;
    if (px <= 24) return std::ceil(px - 0.02f);
    // Steps of kStep from 24 px, each rounded up to a whole pixel.
    const float steps = std::ceil(std::log(px / 24) / std::log(kStep) - 1e-4f);
    return std::min(kLargestFacePx, std::max(std::ceil(px - 0.02f), std::ceil(24 * std::pow(kStep, steps) - 0.02f)));
}

std::string Fonts::load() {
    for (const char* face : kFaces) {
        m_ttf = readFile(face);
        if (!m_ttf.empty()) break;
    }
    if (m_ttf.empty()) {
        ImFontConfig config;
        config.SizePixels = 20;
        m_builtIn = ImGui::GetIO().Fonts->AddFontDefault(&config);
        return "no DejaVu font found; using ImGui's built-in font";
    }
    for (float px : kFirstSizes) want(px);
    build();
    return "";
}

Fonts::Face* Fonts::find(float px) {
    for (Face& f : m_faces)
        if (f.px == px) return &f;
    return nullptr;
}

Fonts::Face& Fonts::want(float px) {
    if (Face* f = find(px)) return *f;
    m_stale = true;
    Face f;
    f.px = px;
    f.allLetters = px <= kFullFaceMaxPx;
    f.lastUsed = m_frame;
    for (unsigned c : {' ', '?', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) f.letters.set(c);
    m_faces.push_back(std::move(f));
    return m_faces.back();
}

ImFont* Fonts::forSize(float px, std::string_view text) {
    if (m_builtIn) return m_builtIn;
    Face& wanted = want(fontRasterSize(px));
    wanted.lastUsed = m_frame;
    bool missing = false;
    if (!wanted.allLetters)
        latin1Letters(text, [&](unsigned c) {
            if (wanted.letters.test(c)) return;
            wanted.letters.set(c);
            missing = m_stale = true;
        });
    if (wanted.font && !missing) return wanted.font;
    // Until the rebuild: of the built faces that hold every letter, the smallest at least as large, else the
    // largest.
    const Face* best = nullptr;
    for (const Face& f : m_faces) {
        if (!f.font || !f.allLetters) continue;
        const bool better = !best || (best->px < px ? f.px > best->px : (f.px >= px && f.px < best->px));
        if (better) best = &f;
    }
    return best ? best->font : wanted.font;
}

void Fonts::rebuild() {
    if (m_builtIn || !m_stale) return;
    const long frame = m_frame;
    m_faces.erase(std::remove_if(m_faces.begin(), m_faces.end(),
                                 [frame](const Face& f) { return frame - f.lastUsed > kForgetFrames; }),
                  m_faces.end());
    build();
}

void Fonts::build() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    std::sort(m_faces.begin(), m_faces.end(), [](const Face& a, const Face& b) { return a.px < b.px; });
    for (Face& f : m_faces) {
        ImFontConfig config;
        // "Owned" keeps the atlas from copying the face file for every size (ImGui copies what it does not
        // own); the atlas is told it owns none of them once built, so it never frees our one copy.
        config.FontDataOwnedByAtlas = true;
        // Sub-pixel placement matters for small text only; large glyphs would just cost atlas.
        config.OversampleH = f.px < 36 ? 2 : 1;
        config.OversampleV = 1;
        const ImWchar* ranges = atlas.GetGlyphRangesDefault();
        if (!f.allLetters) {
            ImFontGlyphRangesBuilder builder;
            for (unsigned c = 0; c < 256; ++c)
                if (f.letters.test(c)) builder.AddChar(static_cast<ImWchar>(c));
            ImVector<ImWchar> built;
            builder.BuildRanges(&built);
            f.ranges.assign(built.begin(), built.end());
            ranges = f.ranges.data();
        }
        f.font = atlas.AddFontFromMemoryTTF(m_ttf.data(), static_cast<int>(m_ttf.size()), f.px, &config, ranges);
    }
    atlas.Build();
    for (ImFontConfig& config : atlas.ConfigData) config.FontDataOwnedByAtlas = false;
    m_stale = false;
}

} // namespace frontend

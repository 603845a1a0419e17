#pragma once
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace frontend {

/// The size a text of `px` pixels is rasterised at: whole pixels up to 24 px, then steps of about 8 %, always
/// at least `px` (a glyph drawn a little smaller than rasterised stays crisp; one drawn larger blurs), at
/// most kLargestFacePx.
float fontRasterSize(float px);
inline constexpr float kLargestFacePx = 400;
/// Sizes above this are rasterised with only the letters they have been asked to draw, so that a 4K
/// window's titles cost no more than a few glyphs of atlas each.
inline constexpr float kFullFaceMaxPx = 72;

/// The UI's fonts: a bold sans-serif face from the system (DejaVu, from Debian's fonts-dejavu-core),
/// rasterised into ImGui's atlas at each size the UI draws, so text is crisp at 640 × 360 and at 4K alike;
/// ImGui's built-in font, scaled, when the face is missing. A size drawn for the first time is drawn from
/// the nearest size the atlas has until the next frame's rebuild adds it.
class Fonts {
public:
    /// Call after ImGui::CreateContext and before the backend builds the atlas. Returns a note when it fell
    /// back to the built-in font, else "".
    std::string load();
    /// The face to draw `text` with at px pixels (scaled by px / its FontSize); records the size, and at a
    /// large size the letters, for the next rebuild.
    ImFont* forSize(float px, std::string_view text = {});
    /// Whether the UI asked for a size or letters the atlas lacks.
    bool stale() const { return m_stale; }
    /// Builds ImGui's atlas afresh with every size asked for in the last few seconds (call between frames;
    /// the renderer then uploads the atlas again).
    void rebuild();
    /// Counts frames, so that sizes no longer drawn leave the atlas at its next rebuild.
    void newFrame() { ++m_frame; }

private:
    struct Face {
        float px = 0;
        ImFont* font = nullptr;
        bool allLetters = true;             ///< the whole Latin-1 set, else only `letters`
        std::bitset<256> letters;           ///< of a large face, the Latin-1 letters it holds
        std::vector<unsigned short> ranges; ///< glyph ranges of a large face (ImGui keeps a pointer to them)
        long lastUsed = 0;
    };

    Face* find(float px);
    Face& want(float px);
    void build();

    std::vector<unsigned char> m_ttf; ///< the face file, read once
    std::vector<Face> m_faces;
    ImFont* m_builtIn = nullptr; ///< when there is no face file
    long m_frame = 0;
    bool m_stale = false;
};

} // namespace frontend

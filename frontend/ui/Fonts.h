#pragma once
#include <string>

struct ImFont;

namespace frontend {

/// The UI's fonts, loaded into ImGui's atlas before its first frame: a bold sans-serif face from the
/// system (DejaVu, from Debian's fonts-dejavu-core) at a small and a large size, or ImGui's built-in font
/// when it is missing. Texts pick the size that scales best.
class Fonts {
public:
    /// Call after ImGui::CreateContext and before the backend builds the atlas. Returns a note when it fell
    /// back to the built-in font, else "".
    std::string load();
    /// The face that draws best at px pixels.
    ImFont* forSize(float px) const;

private:
    ImFont* m_small = nullptr;
    ImFont* m_large = nullptr;
};

} // namespace frontend

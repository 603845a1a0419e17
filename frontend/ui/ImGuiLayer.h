#pragma once
#include <SDL2/SDL.h>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "frontend/ui/Fonts.h"

struct ImDrawList;

namespace frontend {

/// Dear ImGui on the window: its SDL2 and OpenGL3 backends (compiled into libimgui) and the UI's fonts.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Needs the window's GL context current; false with a reason.
    bool init(SDL_Window* window, SDL_GLContext context, std::string& error);
    void processEvent(const SDL_Event& event);
    /// Starts a frame. A synthetic pointer, when given, replaces the real mouse: it is set between the SDL
    /// backend's frame and ImGui's own, since the backend reads the real mouse state.
    void beginFrame(const std::optional<std::pair<engine::Vec2, bool>>& syntheticPointer);
    engine::Vec2 mousePosition() const;
    bool mouseDown() const;
    /// Draw lists behind and in front of any ImGui window.
    ImDrawList& background() const;
    ImDrawList& foreground() const;
    /// Ends the frame and draws it with OpenGL.
    void render();

    Fonts& fonts() { return m_fonts; }

private:
    /// Uploads ImGui's atlas as the UI's font texture and frees the atlas's own pixels.
    void uploadFonts();

    Fonts m_fonts;
    unsigned m_fontTexture = 0; ///< GL texture name
    bool m_sdl = false, m_gl = false;
};

} // namespace frontend

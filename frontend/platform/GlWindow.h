#pragma once
#include <SDL2/SDL.h>
#include <optional>
#include <string>
#include <utility>

namespace frontend {

struct WindowOptions;

/// An SDL2 window with an OpenGL 3.3 core context and the renderer's gl functions loaded. With
/// SDL_VIDEODRIVER=offscreen it renders through EGL with no display server.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// False with a reason when SDL, the window or the context cannot be made. A size larger than the display
    /// or OpenGL takes is fitted to it, unless the options insist on it (WindowOptions::sizeGiven): then the
    /// window does not open, `refused` is set and the reason names the limit.
    bool open(const WindowOptions& options, std::string& error, bool* refused = nullptr);
    void setVsync(bool on);
    void setFullscreen(bool on);
    /// A new size for the window (px), fitted to the display.
    void resize(int width, int height);
    /// The largest window the display takes (its usable area, px); none under a driver without a display of
    /// its own (offscreen), where only OpenGL limits the size.
    std::optional<std::pair<int, int>> displayLimit() const;
    void swap() { SDL_GL_SwapWindow(m_window); }

    SDL_Window* window() const { return m_window; }
    SDL_GLContext context() const { return m_context; }
    /// Size in window coordinates (what the UI lays out in).
    void size(int& width, int& height) const;
    /// Size in framebuffer pixels (what OpenGL draws).
    void drawableSize(int& width, int& height) const;
    /// "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6, video driver offscreen".
    std::string describe() const;

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool checkSize(const WindowOptions& options, int& width, int& height, std::string& error, bool* refused) const;
    bool checkGlSize(const WindowOptions& options, std::string& error, bool* refused);

    bool m_sdl = false;
};

} // namespace frontend

#include "frontend/platform/GlWindow.h"

#include "frontend/Host.h"
#include "frontend/gl/Gl.h"

namespace frontend {

GlWindow::~GlWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool GlWindow::open(const WindowOptions& options, std::string& error) {
    // Touches are the front end's own pointers; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return error = std::string("cannot start SDL video: ") + SDL_GetError(), false;
    m_sdl = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!m_window) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError(), false;
    SDL_GL_MakeCurrent(m_window, m_context);
    const char* missing = nullptr;
    if (!gl::load(&missing)) return error = std::string("OpenGL function missing: ") + missing, false;
    setVsync(options.vsync);
    return true;
}

void GlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void GlWindow::size(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

std::string GlWindow::describe() const {
    auto text = [](GLenum what) {
        const GLubyte* s = gl::GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) + ", video driver " + SDL_GetCurrentVideoDriver();
}

} // namespace frontend

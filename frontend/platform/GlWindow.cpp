/*
 * Opens an SDL window with an OpenGL context and keeps its size within what the display and OpenGL
 * take. The order in open matters: the display is checked before the window is made, but OpenGL's
 * own limits can be read only once the context is current and the gl functions are loaded. A step
 * that fails returns false with a reason and leaves whatever was already made to the destructor.
 */
#include "frontend/platform/GlWindow.h"

#include <algorithm>

#include "frontend/Host.h"
#include "frontend/gl/Gl.h"

namespace frontend {

// Goes backwards through what open made. Each part is tested by itself, since open may have
// stopped half way.
GlWindow::~GlWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

/// Whether the video driver draws to a display of its own rather than into memory.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

} // namespace

std::optional<std::pair<int, int>> GlWindow::displayLimit() const {
    if (!m_sdl || !hasDisplay()) return std::nullopt;
    // Before the window exists the first display is measured, afterwards the one the window is on.
    // SDL reports a failed lookup as a negative index, which max turns into display 0.
    const int display = m_window ? std::max(0, SDL_GetWindowDisplayIndex(m_window)) : 0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
    return std::make_pair(usable.w, usable.h);
}

bool GlWindow::checkSize(const WindowOptions& options, int& width, int& height, std::string& error,
                         bool* refused) const {
    // Desktop fullscreen takes the display's own size, so the requested size is not held against
    // the usable area.
    const auto limit = options.fullscreen ? std::nullopt : displayLimit();
    if (!limit || (width <= limit->first && height <= limit->second)) return true;
    if (options.sizeGiven) {
        if (refused) *refused = true;
        // The comma operator stores the message first, then false is returned.
        return error = "the window size " + sizeText(width, height) +
                       " does not fit the display, which takes at most " + sizeText(limit->first, limit->second),
               false;
    }
    // Each side is cut by itself, so the proportions can change: 3000x900 on a usable 1920x1040
    // becomes 1920x900.
    width = std::min(width, limit->first);
    height = std::min(height, limit->second);
    return true;
}

bool GlWindow::checkGlSize(const WindowOptions& options, std::string& error, bool* refused) {
    GLint dims[2] = {0, 0};
    gl::GetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    GLint renderbuffer = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // The smaller of the two limits counts: a viewport of 16384 with a renderbuffer of 8192 gives
    // 8192. A renderbuffer limit that reads as 0 is ignored.
    const int maxWidth = std::min(dims[0], renderbuffer > 0 ? renderbuffer : dims[0]);
    const int maxHeight = std::min(dims[1], renderbuffer > 0 ? renderbuffer : dims[1]);
    int width = 0, height = 0;
    drawableSize(width, height);
    // A width limit of 0 means the query gave no answer, and then the size is accepted as it is.
    if (maxWidth <= 0 || (width <= maxWidth && height <= maxHeight)) return true;
    if (options.sizeGiven) {
        if (refused) *refused = true;
        return error = "the window size " + sizeText(width, height) + " is more than OpenGL draws here, at most " +
                       sizeText(maxWidth, maxHeight),
               false;
    }
    resize(std::min(width, maxWidth), std::min(height, maxHeight));
    return true;
}

void GlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void GlWindow::resize(int width, int height) {
    if (auto limit = displayLimit()) {
        width = std::min(width, limit->first);
        height = std::min(height, limit->second);
    }
    SDL_SetWindowSize(m_window, width, height);
    // Centred again after the size change, as a window that grew from its old corner could hang
    // over the display's edge.
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool GlWindow::open(const WindowOptions& options, std::string& error, bool* refused) {
    // Touches are the front end's own pointers; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps a fullscreen window up when the focus goes to another window, for example on a second
    // display.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return error = std::string("cannot start SDL video: ") + SDL_GetError(), false;
    m_sdl = true;
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D view draws into a target of its own with its own depth; only the UI draws here, and it needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = options.width, height = options.height;
    // May lower width and height, so the window is made from these copies and not from the
    // options.
    if (!checkSize(options, width, height, error, refused)) return false;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError(), false;
    SDL_GL_MakeCurrent(m_window, m_context);
    const char* missing = nullptr;
    if (!gl::load(&missing)) return error = std::string("OpenGL function missing: ") + missing, false;
    if (!checkGlSize(options, error, refused)) return false;
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    setVsync(options.vsync);
    return true;
}

void GlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void GlWindow::size(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

std::string GlWindow::describe() const {
    auto text = [](GLenum what) {
        // A null string from OpenGL shows as "?", since building a std::string from null is
        // undefined.
        const GLubyte* s = gl::GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) + ", video driver " + SDL_GetCurrentVideoDriver();
}

} // namespace frontend

/*
 * Fills the function pointers declared in the header by asking SDL for each by name, which needs a
 * current OpenGL context.
 */
#include "frontend/gl/Gl.h"

#include <SDL2/SDL_video.h>

namespace frontend::gl {

bool load(const char** missing) {
#define FRONTEND_GL_LOAD(type, name)                                                                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (!name) {                                                                                                       \
        if (missing) *missing = "gl" #name;                                                                            \
        return false;                                                                                                  \
    }
    // Goes in list order and stops at the first null: earlier pointers stay loaded, later ones
    // keep their old value.
    FRONTEND_GL_FUNCTIONS(FRONTEND_GL_LOAD)
#undef FRONTEND_GL_LOAD
    return true;
}

} // namespace frontend::gl

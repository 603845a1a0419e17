// The memory floor under the game's window: SDL, a 1280x720 OpenGL 3.3 core window like the game's (colour
// only) and the driver drawing one trivial program, and nothing of the game. bench/memory_peak.sh prints its
// peak beside the game's, so the game's figure reads as the floor plus what the game adds.
// Usage: gl_floor [FRAMES] [WIDTHxHEIGHT]
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#define GL_GLEXT_PROTOTYPES 0
#include <SDL2/SDL_opengl.h>

namespace {

// Builds its corners from gl_VertexID alone, so no vertex buffer is needed. IDs 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole window.
const char* const kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
})";
// The divisor is fixed at 1280x720, so a 640x360 window shows the gradient only up to about half
// strength.
const char* const kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(gl_FragCoord.xy / vec2(1280.0, 720.0), 0.5, 1.0); })";

// F can't be deduced and must be named by the caller. Needs a current OpenGL context, and ends the
// process rather than return null.
template <class F>
F load(const char* name) {
    auto f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!f) {
        std::fprintf(stderr, "gl_floor: OpenGL function missing: %s\n", name);
        std::exit(1);
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number counts as 0 frames: nothing is drawn, but the closing line is
    // still printed.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
    int width = 1280, height = 720;
    // Both numbers must be read: "800x" yields one and is refused with exit code 2, which sets a
    // bad argument apart from the SDL and OpenGL failures that return 1.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "gl_floor: the size is WIDTHxHEIGHT, not %s\n", argv[2]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // These attributes only affect windows and contexts made after them, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL asks for a depth buffer by default, which would add memory to the floor.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    // A failed window also leaves the context null, so one check covers both.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: cannot make an OpenGL 3.3 core window: %s\n", SDL_GetError());
        return 1;
    }
    // Creating the context also made it current, which these lookups rely on.
    auto createShader = load<PFNGLCREATESHADERPROC>("glCreateShader");
    auto shaderSource = load<PFNGLSHADERSOURCEPROC>("glShaderSource");
    auto compileShader = load<PFNGLCOMPILESHADERPROC>("glCompileShader");
    auto createProgram = load<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    auto attachShader = load<PFNGLATTACHSHADERPROC>("glAttachShader");
    auto detachShader = load<PFNGLDETACHSHADERPROC>("glDetachShader");
    auto deleteShader = load<PFNGLDELETESHADERPROC>("glDeleteShader");
    auto linkProgram = load<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    auto getProgramiv = load<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    auto useProgram = load<PFNGLUSEPROGRAMPROC>("glUseProgram");
    auto genVertexArrays = load<PFNGLGENVERTEXARRAYSPROC>("glGenVertexArrays");
    auto bindVertexArray = load<PFNGLBINDVERTEXARRAYPROC>("glBindVertexArray");

    const GLuint vs = createShader(GL_VERTEX_SHADER), fs = createShader(GL_FRAGMENT_SHADER);
    shaderSource(vs, 1, &kVertex, nullptr);
    shaderSource(fs, 1, &kFragment, nullptr);
    compileShader(vs);
    compileShader(fs);
    const GLuint program = createProgram();
    attachShader(program, vs);
    attachShader(program, fs);
    linkProgram(program);
    // A shader still attached is only marked for deletion. Once detached it can go at once, and
    // the linked program keeps working without it.
    detachShader(program, vs);
    detachShader(program, fs);
    deleteShader(vs);
    deleteShader(fs);
    GLint linked = 0;
    // A shader that failed to compile makes the link fail too, so this one check covers all three
    // steps.
    getProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "gl_floor: the program does not link\n");
        return 1;
    }
    useProgram(program);
    // The core profile refuses to draw without a bound vertex array, even when it holds no
    // attributes.
    GLuint vao = 0;
    genVertexArrays(1, &vao);
    bindVertexArray(vao);
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        // Events are drained and dropped, so the run lasts its full frame count.
        while (SDL_PollEvent(&event)) {}
        glClear(GL_COLOR_BUFFER_BIT); // OpenGL 1.1 and older: exported by libGL itself
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
    }
    // Waits until the driver has finished all queued drawing before the result is reported.
    glFinish();
    std::printf("%d frames drawn at %dx%d\n", frames, width, height);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

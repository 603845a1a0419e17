#include "frontend/ui/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdio>
#include <imgui.h>

#include "frontend/gl/Gl.h"

namespace frontend {

ImGuiLayer::~ImGuiLayer() {
    if (m_fontTexture) gl::DeleteTextures(1, &m_fontTexture);
    if (m_gl) ImGui_ImplOpenGL3_Shutdown();
    if (m_sdl) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

bool ImGuiLayer::init(SDL_Window* window, SDL_GLContext context, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of ImGui's own state is worth keeping between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    m_sdl = ImGui_ImplSDL2_InitForOpenGL(window, context);
    if (!m_sdl) return error = "ImGui's SDL2 backend did not start", false;
    m_gl = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!m_gl) return error = "ImGui's OpenGL3 backend did not start", false;
    // The backend's objects now, while the atlas holds only ImGui's small default font: it uploads the atlas
    // as RGBA, which ours replaces at once.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return error = "ImGui's OpenGL3 backend did not start", false;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    if (std::string note = m_fonts.load(); !note.empty()) std::fprintf(stderr, "stuntfall: %s\n", note.c_str());
    uploadFonts();
    return true;
}

void ImGuiLayer::uploadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (m_fontTexture) gl::DeleteTextures(1, &m_fontTexture);
    GLint bound = 0, alignment = 4; // put back as they were, as ImGui's own upload does
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    gl::GenTextures(1, &m_fontTexture);
    gl::BindTexture(GL_TEXTURE_2D, m_fontTexture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One byte a texel, read as white with that coverage: what ImGui's RGBA atlas holds, at a quarter of the
    // memory.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_fontTexture)));
    // The glyphs live on in the texture; the atlas's pixels are needed again only at its next rebuild.
    atlas.ClearTexData();
}

void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame(const std::optional<std::pair<engine::Vec2, bool>>& syntheticPointer) {
    // Sizes the last frame drew for the first time join the atlas now, between frames.
    m_fonts.newFrame();
    if (m_fonts.stale()) {
        m_fonts.rebuild();
        uploadFonts();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (syntheticPointer) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(syntheticPointer->first.x, syntheticPointer->first.y);
        io.MouseDown[0] = syntheticPointer->second;
    }
    ImGui::NewFrame();
}

engine::Vec2 ImGuiLayer::mousePosition() const {
    ImVec2 p = ImGui::GetIO().MousePos;
    return engine::Vec2(p.x, p.y);
}

bool ImGuiLayer::mouseDown() const { return ImGui::GetIO().MouseDown[0]; }

ImDrawList& ImGuiLayer::background() const { return *ImGui::GetBackgroundDrawList(); }
ImDrawList& ImGuiLayer::foreground() const { return *ImGui::GetForegroundDrawList(); }

void ImGuiLayer::render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace frontend

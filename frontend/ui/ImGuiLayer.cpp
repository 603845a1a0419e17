#include "frontend/ui/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdio>
#include <imgui.h>

namespace frontend {

ImGuiLayer::~ImGuiLayer() {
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
    if (std::string note = m_fonts.load(); !note.empty()) std::fprintf(stderr, "stuntfall: %s\n", note.c_str());
    m_sdl = ImGui_ImplSDL2_InitForOpenGL(window, context);
    if (!m_sdl) return error = "ImGui's SDL2 backend did not start", false;
    m_gl = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!m_gl) return error = "ImGui's OpenGL3 backend did not start", false;
    return true;
}

void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame(const std::optional<std::pair<engine::Vec2, bool>>& syntheticPointer) {
    // Sizes the last frame drew for the first time join the atlas now, between frames.
    m_fonts.newFrame();
    if (m_fonts.stale()) {
        m_fonts.rebuild();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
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

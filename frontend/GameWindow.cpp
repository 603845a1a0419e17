/*
 * Runs a Host's game in a window. step() turns window events into m_input and m_actions; frame()
 * then hands them to the game's controls and the UI, advances the game, gathers m_tree for presses
 * and painting, draws and swaps. open() must succeed before the first step, since it creates the
 * painter and the audio sync that a frame uses. m_tree is rebuilt in the middle of a frame, so
 * code that runs earlier in it sees the previous frame's UI.
 */
#include "frontend/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <imgui.h>

#include "engine/World.h"
#include "engine/options/PlayerOptions.h"
#include "engine/services/AdsView.h"
#include "engine/ui/Overlay.h"
#include "frontend/capture/Screenshot.h"
#include "frontend/gl/Gl.h"
#include "frontend/render/SceneGather.h"
#include "frontend/ui/HelpOverlay.h"
#include "frontend/ui/NoticeStrip.h"
#include "frontend/ui/OnScreenControls.h"
#include "frontend/ui/OverlayLabels.h"

namespace frontend {

GameWindow::GameWindow(Host& host, WindowOptions options) : m_host(host), m_options(std::move(options)) {}

GameWindow::~GameWindow() {
    // The pointer is null when open() failed early or was never called. m_audio is declared before
    // m_audioSync and so outlives it.
    if (m_audioSync) m_audioSync->stopAll();
}

bool GameWindow::open(std::string& error, bool* refused) {
    if (!m_window.open(m_options, error, refused)) return false;
    if (!m_imgui.init(m_window.window(), m_window.context(), error)) return false;
    // Needs the GL context that m_window.open() made. GetString can return null, hence the empty
    // name below.
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const RenderQuality driverDefault = defaultRenderQuality(renderer ? renderer : "");
    m_optionsSync.setAutoQuality(driverDefault); // what the options' Auto stands for from now on
    // A quality named in the options wins over the driver's default.
    if (!m_renderer.init(m_options.quality.value_or(driverDefault), error)) return false;
    m_window.size(m_width, m_height);
    m_window.drawableSize(m_pixelWidth, m_pixelHeight);
    m_painter = std::make_unique<UiPainter>(m_imgui.fonts());
    m_uiInput.setHandlers(onScreenControlHandlers());
    m_audio.open(m_options.mute);
    m_audioSync = std::make_unique<AudioSync>(m_audio);
    if (std::getenv("STUNTFALL_VERBOSE"))
        std::fprintf(stderr, "stuntfall: %s, %s quality\n", m_window.describe().c_str(),
                     renderQualityName(m_renderer.quality()));
    return true;
}

// True means queued, not written: saveScreenshots() takes the picture once the frame is painted
// and reports a failure on stderr.
bool GameWindow::requestScreenshot(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "screenshot needs a file name";
        return false;
    }
    m_screenshots.push_back(path);
    return true;
}

// The position stays in force, in place of the mouse, until releasePointer(). It counts as pointer
// use, so the focus ring goes away.
void GameWindow::holdPointer(float x, float y, bool pressed) {
    m_synthetic = std::make_pair(engine::Vec2(x, y), pressed);
    m_pointerLast = true;
}

bool GameWindow::setKey(const std::string& keyName, bool down) {
    return m_input.setSyntheticKey(keyName, down, m_actions);
}

bool GameWindow::setPad(const std::string& name, float value) { return m_input.setVirtualPad(name, value); }

// The window's own focus is made on first need and then kept, so it remembers the focused control
// between frames.
engine::UiNavigation& GameWindow::navigation() {
    if (auto* shared = m_host.world().subsystem<engine::UiNavigation>()) return *shared;
    if (!m_ownNavigation) m_ownNavigation = std::make_unique<engine::UiNavigation>(m_host.world());
    return *m_ownNavigation;
}

engine::Screen GameWindow::screen() const {
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    const engine::AdsView* ads = m_host.adsView();
    return engine::Screen{w, h, ads && ads->banner().visible ? engine::bannerStrip(w, h) : 0};
}

bool GameWindow::adCovers() const {
    const engine::AdsView* ads = m_host.adsView();
    return ads && (ads->interstitial() || ads->rewardedVideo());
}

// Answers from the last gathered m_tree: in applyActions() that is the previous frame's UI, in
// paintUi() the current one.
bool GameWindow::driving() const {
    return std::any_of(m_tree.elements().begin(), m_tree.elements().end(),
                       [](const UiElement& e) { return e.pressable != nullptr; });
}

// In window coordinates, not framebuffer pixels, and as of the last gathered UI; empty when the
// object was not in it.
std::optional<ScreenRect> GameWindow::screenRectOf(const engine::GameObject& object) const {
    const UiElement* e = m_tree.find(object.id());
    if (!e) return std::nullopt;
    return ScreenRect{e->screen.min.x, e->screen.min.y, e->screen.size.x, e->screen.size.y};
}

// SDL gives a touch as a fraction of the window, so x 0.5 in a window 1280 wide is 640. A lifted
// finger stays in the map with down false, so that the UI sees the release before pollEvents()
// drops it. Moves and lifts of an unknown finger are ignored.
void GameWindow::handleFinger(const SDL_Event& e) {
    const engine::Vec2 at(e.tfinger.x * static_cast<float>(m_width), e.tfinger.y * static_cast<float>(m_height));
    if (e.type == SDL_FINGERDOWN) m_fingers[e.tfinger.fingerId] = Finger{at, true};
    else if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end()) {
        it->second.position = at;
        if (e.type == SDL_FINGERUP) it->second.down = false;
    }
}

// Returns false as soon as a quit event comes up, leaving later events unread and the sizes as
// they were.
bool GameWindow::pollEvents() {
    // Fingers lifted last frame have been seen let go; forget them.
    for (auto it = m_fingers.begin(); it != m_fingers.end();)
        it = it->second.down ? std::next(it) : m_fingers.erase(it);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        m_imgui.processEvent(e);
        if (e.type == SDL_QUIT) return false;
        // The release of a key held now would go to another window, and the key would stay down
        // here.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_input.releaseKeys();
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) handleFinger(e);
        if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)
            m_pointerLast = true;
        m_input.handle(e, m_actions);
    }
    // Read once, after the events, so that layout, pointers and drawing in this frame agree on the
    // size.
    m_window.size(m_width, m_height);
    m_window.drawableSize(m_pixelWidth, m_pixelHeight);
    return true;
}

// The first entry is the mouse or the held pointer, with id 0, and frame() relies on its being
// there. Finger ids are shifted by one, so finger 0 becomes 1 and cannot be taken for the mouse.
std::vector<Pointer> GameWindow::pointers() const {
    std::vector<Pointer> list;
    if (m_synthetic) list.push_back({0, m_synthetic->first, m_synthetic->second});
    else list.push_back({0, m_imgui.mousePosition(), m_imgui.mouseDown()});
    for (auto& [id, f] : m_fingers) list.push_back({static_cast<std::int64_t>(id) + 1, f.position, f.down});
    return list;
}

void GameWindow::navigate(const std::vector<NavCommand>& commands) {
    engine::UiNavigation& nav = navigation();
    for (const NavCommand& c : commands) {
        // Set only when there is a command, so the focus ring appears with the first key or
        // controller move and stays until the pointer is used.
        m_pointerLast = false;
        switch (c.kind) {
        case NavCommand::Move: nav.move(c.direction); break;
        case NavCommand::Next: nav.cycle(true); break;
        case NavCommand::Previous: nav.cycle(false); break;
        case NavCommand::Press: nav.press(); break;
        }
    }
}

void GameWindow::applyActions(double realSeconds) {
    m_input.pollStick(realSeconds, m_actions);
    engine::PlayerOptions* options = m_host.world().subsystem<engine::PlayerOptions>();
    if (options && m_actions.captured) options->completeCapture(*m_actions.captured);
    if (options && m_actions.captureCancelled) options->cancelCapture();
    // Set before any move or press below, so that the focus is worked out for the same screen and
    // the same blocking controls as updateUi() gathers with.
    navigation().setScreen(screen());
    navigation().setPressable(isOnScreenControl);
    engine::AdsView* ads = m_host.adsView();
    // Advertisements are asked first; when pressBack() takes the press, the UI under them does not
    // get it as well.
    if (m_actions.back && !(ads && AdsOverlay::pressBack(*ads))) navigation().back();
    // While driving, the arrows, Space and the controller drive the car, and an advertisement's card or video
    // covers the game: only the way back reaches the UI then.
    if (!driving() && !adCovers()) navigate(m_actions.navigation);
    if (m_actions.help) m_showHelp = !m_showHelp;
    if (m_actions.screenshot) m_screenshots.push_back(screenshotName(m_options.screenshotDir, ++m_screenshotCount));
    // Cleared once used, or one key press would act again on the next frame.
    m_actions = {};
}

} // namespace frontend

namespace frontend {

void GameWindow::updateUi() {
    m_imgui.beginFrame(m_synthetic);
    // Gathered after the game's frame, so a panel the game has just opened or closed is already
    // right for presses and painting.
    m_tree.gather(m_host.world(), screen(), isOnScreenControl);
    std::vector<Pointer> list = pointers();
    engine::AdsView* ads = m_host.adsView();
    const bool modal = ads && m_ads.update(*ads, list, static_cast<float>(m_width), static_cast<float>(m_height));
    // The pointers stay in the list, only released: the UI input still gets their positions but
    // sees nothing held.
    if (modal)
        for (Pointer& p : list) p.down = false; // the card covers the game: let go of whatever was held
    m_uiInput.update(m_tree, list);
}

// ImGui draws its background list beneath the foreground list, so the overlay, advertisements,
// notices and help lie over the game's UI and the focus ring, whatever the order of calls here.
void GameWindow::paintUi(double realSeconds) {
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    ImDrawList& back = m_imgui.background();
    m_painter->paintWorldTexts(back, m_tree, m_scene.view, w, h);
    m_painter->paint(back, m_tree, m_uiInput.look(), m_uiInput, screen(), static_cast<float>(realSeconds));
    ImDrawList& front = m_imgui.foreground();
    paintOverlay(front, m_imgui.fonts(), engine::drawOverlay(m_host.world(), m_width, m_height), m_tree, screen());
    if (engine::AdsView* ads = m_host.adsView()) m_ads.paint(front, *m_painter, *ads, m_tree, w, h);
    paintNotices(front, *m_painter, m_host.world().notices(), w, h);
    // The navigation gathers a tree of its own, so its focus is looked up in m_tree by id, and no
    // ring is drawn if it is not there.
    if (!driving() && !adCovers() && !m_pointerLast)
        if (engine::GameObject* focus = navigation().focused())
            if (const UiElement* e = m_tree.find(focus->id())) m_painter->focusRing(back, *e);
    if (m_showHelp) {
        const engine::PlayerOptions* options = m_host.world().subsystem<engine::PlayerOptions>();
        paintHelp(front, *m_painter, helpLines(options ? options->current() : engine::Options{}), w, h);
    } else {
        paintHelpHint(front, *m_painter, m_tree, screen());
    }
}

void GameWindow::drawScene() {
    // A height of zero would divide by zero; the aspect is then taken as 1.
    const float aspect = m_pixelHeight > 0 ? static_cast<float>(m_pixelWidth) / static_cast<float>(m_pixelHeight) : 1;
    gatherScene(m_host.world(), aspect, m_scene);
    // The renderer has to hear of a new scene before it draws it. Comparing load counts also
    // catches a reload of the same scene.
    if (m_host.world().scenesLoaded() != m_drawnScenes) {
        m_drawnScenes = m_host.world().scenesLoaded();
        m_renderer.sceneChanged();
    }
    m_renderer.draw(m_scene, m_pixelWidth, m_pixelHeight);
}

void GameWindow::saveScreenshots() {
    for (const std::string& path : m_screenshots) {
        std::string error;
        if (saveScreenshot(path, m_pixelWidth, m_pixelHeight, error)) std::printf("screenshot: %s\n", path.c_str());
        else std::fprintf(stderr, "stuntfall: screenshot %s: %s\n", path.c_str(), error.c_str());
    }
    if (!m_screenshots.empty()) std::fflush(stdout);
    m_screenshots.clear();
}

// The order matters: input reaches the controls before the game advances, the UI is gathered from
// the advanced game, and the 3D view is drawn before the UI painted over it.
void GameWindow::frame(double realSeconds, FrameTimes& t) {
    using Clock = FrameStats::Clock;
    m_input.apply(m_host.world().controls());
    m_pointerControls.apply(pointers().front(), m_host.world().controls());
    // Keys the host sets here through setKey() go into m_actions, which applyActions() uses up on
    // the next line, so they act in this same frame.
    m_host.beforeFrame(realSeconds, *this);
    applyActions(realSeconds);
    const auto gameStart = Clock::now();
    // The host keeps a running total, so the difference is this frame's share. If it grows by 4 ms
    // while the host's frame and the sound take 7 ms together, scripts gets the other 3 ms, the
    // sound update included.
    const double simulationBefore = m_host.simulationSeconds();
    m_host.frame(realSeconds);
    m_audioSync->update(m_host.world());
    t.simulation = m_host.simulationSeconds() - simulationBefore;
    t.scripts = std::max(0.0, secondsSince(gameStart) - t.simulation);
    const auto uiStart = Clock::now();
    updateUi();
    t.ui = secondsSince(uiStart);
    const auto drawStart = Clock::now();
    drawScene();
    const Renderer::PassTimes& passes = m_renderer.passTimes();
    t.shadow = passes.shadow, t.scene = passes.scene, t.sky = passes.sky;
    const auto uiDrawStart = Clock::now();
    paintUi(realSeconds);
    m_imgui.render();
    // GL only queues its work; without this wait the time below would leave out drawing still to
    // be done.
    if (m_timedPasses) gl::Finish();
    t.uiDrawing = m_timedPasses ? secondsSince(uiDrawStart) : 0;
    // Before the swap, after which the back buffer's content is undefined, and after the UI is
    // rendered, so that the picture includes it.
    saveScreenshots();
    m_window.swap();
    // Hand the frame to the driver now: a software renderer drawing into an offscreen surface would
    // otherwise keep it queued and drop it at the next frame's clear, and never really draw it.
    gl::Flush();
    m_renderer.frameSubmitted();
    t.drawing = secondsSince(drawStart);
}

double GameWindow::step() {
    const auto now = FrameStats::Clock::now();
    // The first step has no earlier one to measure from and passes 0. Later ones measure from
    // start to start, so the time covers the whole previous frame, swap included.
    const double dt = m_stepped ? std::chrono::duration<double>(now - m_lastStep).count() : 0;
    m_lastStep = now;
    m_stepped = true;
    // Before this frame's events, so that a rebinding asked for last frame takes the very next key.
    if (auto* options = m_host.world().subsystem<engine::PlayerOptions>())
        m_optionsSync.update(*options, m_window, m_renderer, m_audio, m_input, m_host.world().log());
    // The frame is still run after a quit; the loops in run() and bench() stop before the next
    // one.
    if (!pollEvents()) m_quit = true;
    m_lastTimes = {};
    frame(dt, m_lastTimes);
    return dt;
}

int GameWindow::run() {
    while (!m_quit) {
        // A failing exit code ends the run at once. With a benchmark asked for, a code of 0 does
        // not: with benchFrames at 300 the loop goes on to the benchmark and returns the 0 after
        // it.
        if (std::optional<int> code = m_host.exitCode(); code && (*code != 0 || m_options.benchFrames <= 0))
            return *code;
        // The benchmark waits until the script has finished, so the script can first bring the
        // game to the state to be measured.
        if (m_options.benchFrames > 0 && !m_host.scriptRunning()) {
            std::printf("%s\n", bench(m_options.benchFrames).c_str());
            std::fflush(stdout);
            return m_host.exitCode().value_or(0);
        }
        step();
    }
    return m_host.exitCode().value_or(0);
}

std::string GameWindow::bench(int frames) {
    // With vsync on, the display's refresh rate would cap the frame rate measured.
    m_window.setVsync(false);
    setTimedPasses(true);
    FrameStats stats;
    stats.start();
    // A quit ends the run early; the averages then cover only the frames that were added.
    for (int i = 0; i < frames && !m_quit; ++i) {
        step();
        stats.add(m_lastTimes);
    }
    setTimedPasses(false);
    m_window.setVsync(m_options.vsync);
    return stats.line();
}

void GameWindow::setTimedPasses(bool timed) {
    m_timedPasses = timed;
    m_renderer.setTimed(timed);
}

// Returns null with the reason in error when opening fails; the half-opened window is destroyed on
// the way out.
std::unique_ptr<Window> openWindow(Host& host, const WindowOptions& options, std::string& error, bool* refused) {
    auto window = std::make_unique<GameWindow>(host, options);
    if (!window->open(error, refused)) return nullptr;
    return window;
}

// Returns 1 when the window cannot be opened, otherwise the exit code from run().
int runWindowed(Host& host, const WindowOptions& options) {
    std::string error;
    std::unique_ptr<Window> window = openWindow(host, options, error);
    if (!window) {
        std::fprintf(stderr, "stuntfall: %s\n", error.c_str());
        return 1;
    }
    return window->run();
}

} // namespace frontend

/*
 * Draws the ads that AdsView reports and handles the close button of the full-screen ones. update
 * and paint take the button from the same closeButton calculation, so the touch area matches the
 * picture as long as both get the same width and height. Between calls, update remembers which
 * pointers were down and which of them began on the button. A completed tap goes through
 * pressBack, so the button and a back press have the same effect.
 */
#include "frontend/ui/AdsOverlay.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <string>

#include "engine/services/AdsView.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

ImVec2 v(engine::Vec2 p) { return ImVec2(p.x, p.y); }
// Scale relative to a 1280 by 720 screen, as the geometric mean of both ratios: 1920 by 1080 gives
// 1.5, and 2560 by 720 gives about 1.41.
float unit(float width, float height) { return std::sqrt(width / 1280.0f * height / 720.0f); }

} // namespace

// The gap to the top and right edges is 0.4 of the button's side. At 1280 by 720 the side is 64,
// the left edge 1190.4 and the top 25.6.
Rect AdsOverlay::closeButton(float width, float height) {
    const float s = 64 * unit(width, height);
    return Rect{engine::Vec2(width - s * 1.4f, s * 0.4f), engine::Vec2(s, s)};
}

// False means that no full-screen ad was showing and the press is still free for other use.
bool AdsOverlay::pressBack(engine::AdsView& ads) {
    if (ads.interstitial()) {
        ads.closeInterstitial();
        return true;
    }
    if (ads.rewardedVideo()) {
        ads.skipRewarded();
        return true;
    }
    return false;
}

bool AdsOverlay::update(engine::AdsView& ads, const std::vector<Pointer>& pointers, float width, float height) {
    // Read once before the pointers are handled, so the call whose release closes an ad still
    // returns true and that release can be kept from the interface underneath.
    const bool modal = ads.interstitial() || ads.rewardedVideo();
    const Rect close = closeButton(width, height);
    std::set<std::int64_t> down;
    for (const Pointer& p : pointers) {
        const bool wasDown = m_down.count(p.id) > 0;
        if (p.down) {
            down.insert(p.id);
            // Only a new press counts, so a finger that slides onto the button from elsewhere does
            // not arm it.
            if (!wasDown && modal && close.contains(p.position)) m_pressedOnClose.insert(p.id);
        } else if (wasDown && m_pressedOnClose.erase(p.id) && modal && close.contains(p.position)) {
            // Reached only when press and release were both on the button. The erase in the
            // condition comes before the position test, so a finger lifted elsewhere is disarmed
            // as well.
            pressBack(ads);
        }
    }
    m_down = std::move(down);
    return modal;
}

// Later shapes cover earlier ones, so the order runs from ads inside the interface, through the
// banner, to the full-screen ads. An ad whose host element is not found in the tree is not drawn.
void AdsOverlay::paint(ImDrawList& list, UiPainter& painter, engine::AdsView& ads, const UiTree& tree, float width,
                       float height) {
    const float u = unit(width, height);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    for (auto [placement, host] : ads.nativeAds())
        if (const UiElement* e = tree.find(host)) {
            list.AddRectFilled(v(e->screen.min), v(e->screen.max()), IM_COL32(250, 245, 230, 240), 10 * u);
            // A square as high as the element less a margin of 8 units above and below: a height
            // of 80 at scale 1 leaves 64.
            drawSprite(list, "gift", Rect{e->screen.min + engine::Vec2(8 * u), engine::Vec2(e->screen.size.y - 16 * u)},
                       IM_COL32(230, 90, 40, 255));
            painter.text(list, "Ad: more Stuntfall games", 22 * u, e->screen, IM_COL32(40, 40, 40, 255), 1);
        }
    for (const engine::AdIcon& icon : ads.iconAds())
        if (const UiElement* e = tree.find(icon.host)) {
            list.AddRectFilled(v(e->screen.min), v(e->screen.max()), IM_COL32(255, 200, 40, 255), 12 * u);
            drawSprite(list, "car", e->screen, IM_COL32(30, 60, 160, 255));
            painter.text(list, "AD", 16 * u, Rect{e->screen.min, engine::Vec2(e->screen.size.x, 20 * u)}, white, 2);
        }
    if (ads.banner().visible) {
        const float h = 56 * u;
        // Centred on the bottom edge: at 1280 by 720 it spans x from 320 to 960 and y from 664 to
        // 720.
        Rect r{engine::Vec2((width - 640 * u) / 2, height - h), engine::Vec2(640 * u, h)};
        list.AddRectFilled(v(r.min), v(r.max()), IM_COL32(20, 20, 30, 235));
        list.AddRect(v(r.min), v(r.max()), IM_COL32(255, 200, 40, 255), 0, 0, 2 * u);
        painter.text(list, "Ad  |  Stuntfall: try the new stunt levels!", 22 * u, r, white, 1);
    }
    if (auto card = ads.interstitial()) {
        list.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(10, 14, 40, 245));
        Rect middle{engine::Vec2(0, height * 0.3f), engine::Vec2(width, height * 0.25f)};
        painter.text(list, "STUNTFALL", 72 * u, middle, IM_COL32(255, 200, 40, 255), 1);
        painter.text(list, "Advertisement (placement " + std::to_string(*card) + ")", 26 * u,
                     Rect{engine::Vec2(0, height * 0.58f), engine::Vec2(width, 40 * u)}, white, 1);
        drawSprite(list, "close", closeButton(width, height), white);
    }
    if (auto video = ads.rewardedVideo()) {
        list.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 250));
        const float t = static_cast<float>(ImGui::GetTime());
        // The sine moves the left edge between 0.1 and 0.3 of the width, one swing taking about
        // 6.3 seconds.
        drawSprite(
            list, "car",
            Rect{engine::Vec2(width * (0.2f + 0.1f * std::sin(t)), height * 0.35f), engine::Vec2(220 * u, 130 * u)},
            IM_COL32(220, 40, 40, 255));
        // Rounding up keeps the count at 1 until the time has run out, so 0.2 seconds left shows
        // 1. A negative remainder shows 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, video->secondsLeft)));
        painter.text(list, "Reward in " + std::to_string(seconds) + " s", 40 * u,
                     Rect{engine::Vec2(0, height * 0.7f), engine::Vec2(width, 50 * u)}, white, 1);
        drawSprite(list, "close", closeButton(width, height), IM_COL32(200, 200, 200, 255));
    }
}

} // namespace frontend

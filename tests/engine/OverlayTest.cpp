// The immediate-mode overlay: which painters draw, in what order, and what one that fails costs.
#include "engine/ui/Overlay.h"

#include <stdexcept>

#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

/// Draws one label with its text, or throws when told to.
struct Painter : OverlayPainter {
    std::string text;
    bool fails = false;
    static void reflect(TypeBuilder<Painter>& t) { t.inherit<OverlayPainter>(); }
    void onOverlay(Overlay& overlay) override {
        if (fails) throw std::runtime_error("no font");
        overlay.label({{0, 0, overlay.width(), overlay.height()}, text});
    }
};

class OverlayTest : public WorldTest {
public:
    OverlayTest() { types.add<Painter>("Painter"); }
    Painter& painter(const std::string& text) {
        auto& p = make(text).addComponent<Painter>();
        p.text = text;
        return p;
    }
};

TEST_F(OverlayTest, ActiveEnabledPaintersDrawInSceneOrderAndAFailingOneIsReported) {
    painter("first");
    painter("broken").fails = true;
    painter("disabled").setEnabled(false);
    painter("hidden").gameObject().setActive(false);
    painter("last");
    const Overlay overlay = drawOverlay(world, 800, 600);
    ASSERT_EQ(overlay.labels().size(), 2u);
    EXPECT_EQ(overlay.labels()[0].text, "first");
    EXPECT_EQ(overlay.labels()[1].text, "last");
    EXPECT_EQ(overlay.labels()[1].rect.width, 800);
    EXPECT_EQ(overlay.labels()[1].rect.height, 600);
    EXPECT_TRUE(log.containsSubstring("/broken: onOverlay: no font"));
    EXPECT_EQ(errorLines(), 1);
}

} // namespace
} // namespace enginetest

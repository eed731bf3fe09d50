// Bitmap-font text: one case, skipped characters, centring, the text rectangle, menu alpha and wobble.
#include <gtest/gtest.h>

#include "engine/graphics2d.h"
#include "graphics2d_quads.h"

namespace {

class TextTest : public NullDeviceTest {
public:
    void SetUp() override {
        NullDeviceTest::SetUp();
        g_graphics2D.font_texture = MakeTexture(512, 256);
    }
};

TEST_F(TextTest, OneCaseAndCharactersWithoutCellsTakeNoRoom) {
    g_graphics2D.DrawText("AB", 0, 0, false, 1, 1, 0xFFFFFFFF);
    auto upper = Quads();
    device->draws.clear();
    g_graphics2D.DrawText("a\tb", 0, 0, false, 1, 1, 0xFFFFFFFF);
    auto lower = Quads();
    ASSERT_EQ(upper.size(), 2u);
    ASSERT_EQ(lower.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(upper[i].source.left, lower[i].source.left);
        EXPECT_EQ(upper[i].source.top, lower[i].source.top);
        EXPECT_EQ(upper[i].source.right, lower[i].source.right);
        EXPECT_EQ(upper[i].source.bottom, upper[i].source.top + 36);
        EXPECT_FLOAT_EQ(upper[i].x, lower[i].x);
    }
    EXPECT_EQ(upper[0].source.top, 40);
    EXPECT_FLOAT_EQ(lower[1].x, 17.0f);  // after the 17 texels of a
    EXPECT_FLOAT_EQ(g_graphics2D.GetTextWidth("a\tb"), g_graphics2D.GetTextWidth("ab"));
    // Cyrillic А and б share the lower-case row at y 112.
    device->draws.clear();
    g_graphics2D.DrawText("\xC0\xE1", 0, 0, false, 1, 1, 0xFFFFFFFF);
    auto cyrillic = Quads();
    ASSERT_EQ(cyrillic.size(), 2u);
    EXPECT_EQ(cyrillic[0].source.top, 112);
    EXPECT_EQ(cyrillic[1].source.left, 17);
}

TEST_F(TextTest, CentringAndScale) {
    g_graphics2D.DrawText("10", 100.0f, 30.0f, true, 1.0f, 1.0f, 0xFFFFFFFF);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x, 89.0f);  // 100 - 22 / 2
    EXPECT_FLOAT_EQ(quads[0].y, 30.0f);
    EXPECT_FLOAT_EQ(quads[1].x, 97.0f);
    device->draws.clear();
    g_graphics2D.DrawText("10", 100.0f, 30.0f, true, 2.0f, 0.5f, 0xFFFFFFFF);
    quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x, 78.0f);
    EXPECT_FLOAT_EQ(quads[1].x, 94.0f);
    EXPECT_FLOAT_EQ(quads[0].height, 18.0f);
}

TEST_F(TextTest, TextRectangleIsTruncated) {
    struct Case {
        const char* text;
        float x, y;
        bool centre;
        gfx::Rect rect;
    } cases[] = {
        {"10", 100.7f, 5.9f, false, {100, 5, 122, 41}},
        {"10", 100.0f, 0.0f, true, {89, 0, 111, 36}},
        {"1", 100.0f, 0.0f, true, {96, 0, 104, 36}},
        {"", 3.5f, 2.0f, false, {3, 2, 3, 38}},
    };
    for (const Case& c : cases) {
        gfx::Rect r;
        g_graphics2D.GetTextRect(c.text, c.x, c.y, c.centre, r);
        EXPECT_EQ(r.left, c.rect.left) << c.text << " " << c.x;
        EXPECT_EQ(r.top, c.rect.top) << c.text << " " << c.x;
        EXPECT_EQ(r.right, c.rect.right) << c.text << " " << c.x;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.text << " " << c.x;
    }
}

TEST_F(TextTest, MenuTextPulseStartsOpaque) {
    // The pulse starts one above what an alpha byte holds; it must not wrap to transparent.
    ASSERT_EQ(g_graphics2D.text_alpha, 256.0f);
    g_graphics2D.DrawMenuText(true, false, "a", 0, 0, false, 1, 1, 0x00123456);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0xFF123456u);

    device->draws.clear();
    g_graphics2D.text_alpha = 150.7f;
    g_graphics2D.text_scale = 1.2f;
    g_graphics2D.text_offset_x = 10.0f;
    g_graphics2D.text_offset_y = 4.0f;
    g_graphics2D.DrawMenuText(true, true, "ab", 100.0f, 50.0f, true, 1.0f, 1.0f, 0xFFFFFFFF);
    quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].colour >> 24, 150u);
    EXPECT_NEAR(quads[0].x, 100.0f - 31.0f * 1.2f * 0.55f + 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(quads[0].y, 54.0f);
    EXPECT_NEAR(quads[1].x - quads[0].x, 17.0f * 1.2f, 1e-3f);
    g_graphics2D.text_alpha = 256.0f;
    g_graphics2D.text_scale = 1.0f;
    g_graphics2D.text_offset_x = 15.0f;
}

TEST_F(TextTest, WobblyTextSpacesFromTheDigitZero) {
    // Character 0 takes wobble_a (0.8 at start): d = 1.2 - 0.8.
    g_graphics2D.DrawWobblyText("1", 0.0f, 0.0f, false, 1.0f, 1.0f, 0xFFFFFFFF);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x, 14.0f + 0.4f * (0.25f * 14.0f + 8.0f), 1e-4f);
    EXPECT_NEAR(quads[0].y, 0.4f * 20.0f, 1e-4f);
    EXPECT_NEAR(quads[0].height, 36.0f * 0.8f, 1e-4f);
}

TEST_F(TextTest, LeavesBlendingOffAndStageZeroAsTheGameExpects) {
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    g_graphics2D.DrawText("x", 0, 0, false, 1, 1, 0xFFFFFFFF);
    uint32_t v = 0;
    device->GetRenderState(gfx::RS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, 0u);
    device->GetRenderState(gfx::RS_DESTBLEND, &v);
    EXPECT_EQ(v, gfx::BLEND_ONE);
    device->GetTextureStageState(0, gfx::TSS_COLOROP, &v);
    EXPECT_EQ(v, gfx::TOP_DISABLE);
    device->GetTextureStageState(0, gfx::TSS_ALPHAOP, &v);
    EXPECT_EQ(v, gfx::TOP_SELECTARG1);
}

}  // namespace

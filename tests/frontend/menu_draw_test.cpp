// What the menu draws on a recording device: colours by state, the lock, the growth of names, and the
// high-score rows.
#include "engine/graphics2d_quads.h"
#include "frontend/high_score_table.h"
#include "menu_fixture.h"

namespace {

class MenuDrawTest : public MenuTest, public NullDeviceScope {
public:
    void SetUp() override {
        MenuTest::SetUp();
        Open();
        Graphics2D& g = g_graphics2D;
        g.panel = MakeTexture(200, 40);
        g.panel_alt = MakeTexture(200, 40);
        g.pointer = MakeTexture(50, 50);
        g.menu_panel = MakeTexture(712, 48);
        g.menu_panel_alt = MakeTexture(712, 48);
        g.lock = MakeTexture(120, 90);
        g.font_texture = MakeTexture(512, 512);
        g.panel_back = MakeTexture(500, 40);
        g.link_active = MakeTexture(209, 86);
        g.link_inactive = MakeTexture(209, 86);
        g.level_pictures[0][1] = MakeTexture(480, 450);
    }
    void TearDown() override {
        Close();
        MenuTest::TearDown();
    }
    std::vector<SpriteQuad> DrawPage(MenuElement* page) {
        g_menu->current_page = page;
        device->draws.clear();
        g_menu->Draw(0.0f);
        return Quads();
    }
    static std::vector<SpriteQuad> Of(const std::vector<SpriteQuad>& quads, const gfx::Texture* texture) {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : quads) {
            if (q.texture == texture) {
                found.push_back(q);
            }
        }
        return found;
    }
    // The glyph quads of the text drawn at about `y`, between `left` and `right`.
    static std::vector<SpriteQuad> GlyphsNear(const std::vector<SpriteQuad>& quads, float y,
                                              float left = 0.0f, float right = 1024.0f) {
        std::vector<SpriteQuad> glyphs;
        for (const SpriteQuad& q : Of(quads, g_graphics2D.font_texture)) {
            if (q.y > y - 2.0f && q.y < y + 12.0f && q.x >= left && q.x <= right) {
                glyphs.push_back(q);
            }
        }
        return glyphs;
    }
};

TEST_F(MenuDrawTest, PanelsPointersAndRowsShowTheState) {
    Build();
    MenuHandles& h = g_menu->handles;
    ASSERT_NE(h.image_link, nullptr);  // both link pictures loaded
    EXPECT_EQ(h.image_link->id, 1);
    h.pack_page_opener->highlighted = true;
    g_menu->SetDisabled(h.options_opener, true);
    const auto quads = DrawPage(nullptr);
    const Graphics2D& g = g_graphics2D;
    // Play: the other panel and its two pointers; Options: a grey panel over white text.
    const auto alt = Of(quads, g.panel_alt);
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(Of(quads, g.pointer).size(), 2u);
    int grey_panels = 0;
    for (const SpriteQuad& q : Of(quads, g.panel)) {
        grey_panels += q.colour == 0xFF888888u ? 1 : 0;
    }
    EXPECT_EQ(grey_panels, 1);
    const auto options_text = GlyphsNear(quads, 301.18f + 119.2f + 6.48f);
    ASSERT_FALSE(options_text.empty());
    EXPECT_EQ(options_text[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(Of(quads, g.link_inactive).size(), 1u);

    // The rows of sliders and choices: the other row picture under the highlight.
    h.music_slider->highlighted = true;
    const auto audio = DrawPage(h.audio_opener);
    EXPECT_EQ(Of(audio, g.menu_panel_alt).size(), 1u);
    EXPECT_EQ(Of(audio, g.menu_panel).size(), 1u);
}

TEST_F(MenuDrawTest, LockedTilesAreDarkUnderTheLock) {
    AddPlayers({"Anna"}, 21);
    Build();
    MenuElement* page = g_menu->handles.level_pages[0][1];
    On(page, "21")->check_mark = true;
    const auto quads = DrawPage(page);
    const auto pictures = Of(quads, g_graphics2D.level_pictures[0][1]);
    ASSERT_EQ(pictures.size(), 5u);                  // the packs end at 25: the page shows no tile past it
    EXPECT_EQ(pictures[0].colour, GreyColour(255));  // 21: checked
    EXPECT_EQ(pictures[0].source.left, 0);           // sheet column 0 (screen row 0), row 0
    EXPECT_EQ(pictures[1].colour, 0xFF3C3C3Cu);      // 22: locked
    EXPECT_EQ(pictures[4].source.left, 0);           // 25: screen column 4 is sheet row 4
    EXPECT_EQ(pictures[4].source.top, 360);
    const auto locks = Of(quads, g_graphics2D.lock);
    ASSERT_EQ(locks.size(), 4u);
    EXPECT_FLOAT_EQ(locks[0].x, 326.0f - 15.0f);  // tile 22, 15 units to the left
    EXPECT_FLOAT_EQ(locks[0].y, 290.0f);
}

TEST_F(MenuDrawTest, NamesGrowWhileCheckedOrHighlighted) {
    AddPlayers({"Anna"});
    Build();
    MenuHandles& h = g_menu->handles;
    MenuElement* entry = g_menu->FindPlayerEntry(16);
    const float entry_y = 301.18f - 200.0f + 39.6f * 5 + 3.96f;  // line 5 of the players page
    const float plain = GlyphsNear(DrawPage(h.players_opener), entry_y)[0].height;
    entry->check_mark = true;
    const auto checked = GlyphsNear(DrawPage(h.players_opener), entry_y);
    EXPECT_NEAR(checked[0].height / plain, 1.04f, 1e-4f);
    EXPECT_EQ(checked[0].colour, 0xFFFFFF96u);
    // An entry that is only highlighted keeps its size; the players button grows 1 %.
    entry->check_mark = false;
    entry->highlighted = true;
    EXPECT_NEAR(GlyphsNear(DrawPage(h.players_opener), entry_y)[0].height / plain, 1.04f, 1e-4f);
    const float button_y = 301.18f + 2.0f + 3.96f * 0.65f;
    const float button = GlyphsNear(DrawPage(nullptr), button_y, 400.0f, 620.0f)[0].height;
    h.players_opener->highlighted = true;
    EXPECT_NEAR(GlyphsNear(DrawPage(nullptr), button_y, 400.0f, 620.0f)[0].height / button, 0.66f / 0.65f,
                1e-4f);
}

TEST_F(MenuDrawTest, TheHighScoreRowsFadeAndTheNewRowPulses) {
    Build();
    HighScoreTable& table = g_highScores;
    for (int i = 0; i < HighScoreTable::kRows; ++i) {
        std::snprintf(table.names[i], sizeof table.names[i], "N%d", i);
        std::snprintf(table.scores[i], sizeof table.scores[i], "%d", 900 - 10 * i);
    }
    const struct {
        const char* score;
        bool name_shown;
    } cases[] = {{"500", true}, {"0", false}};
    for (const auto& c : cases) {
        table.inserted_row = 3;
        std::snprintf(table.scores[3], sizeof table.scores[3], "%s", c.score);
        device->draws.clear();
        DrawHighScoreTable(0.0f);
        const auto quads = Quads();
        const auto rows = Of(quads, g_graphics2D.panel_back);
        ASSERT_EQ(rows.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_FLOAT_EQ(rows[i].y, (630.0f + 80.0f * i) * 0.46f);
            const auto glyphs = GlyphsNear(quads, (642.0f + 80.0f * i) * 0.46f);
            const std::size_t name = std::strlen(table.names[i]);
            const std::size_t score = std::strlen(table.scores[i]);
            const bool name_drawn = i != 3 || c.name_shown;
            ASSERT_EQ(glyphs.size(), (name_drawn ? name : 0) + score) << i;
            if (i != 3) {
                EXPECT_EQ(glyphs[0].colour, 0xFFFFFF00u + static_cast<std::uint32_t>(255 - 10 * i)) << i;
            }
        }
    }
    table = HighScoreTable{};
}

}  // namespace

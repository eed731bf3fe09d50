#include <algorithm>
#include <tuple>

#include "editor_fixture.h"
#include "play/world/block_tables.h"
#include "play/world/level_file.h"

namespace {

struct Placed {
    int column, row, layer, type;
    std::uint32_t colour;  // the editor's saved colour
    int cell_x, cell_y, file, water;
    float move;  // -1 left, 1 right, 0 standing
    int bonus;   // the editor's slot
};

// Every kind of block the editor makes: shapes and sizes, opaque, see-through and invisible colours,
// both atlases, water, movers, local and pool bonuses.
const Placed kLevel[] = {
    {0, 0, 0, 0, 0xFFFF0000, 1, 2, 0, 0, 0, 29 + 3},  {1, 0, 0, 6, 0xFF00FF00, 3, 4, 1, 0, 0, -1},
    {2, 0, 0, 61, 0xFFFFFF00, 0, 0, 0, 0, 0, 12},     {3, 0, 0, 74, 0xFF0000FF, 5, 5, 0, 0, 0, -1},
    {5, 0, 0, 83, 0xFFFFFFFF, 2, 0, 0, 0, 0, -1},     {6, 0, 0, 63, 0xFFFFFFFF, 0, 0, 0, 0, 0, -1},
    {7, 0, 0, 164, 0xFFFFFFFF, 0, 0, 0, 0, 0, -1},    {0, 2, 0, 0, 0xFF8080FF, 0, 0, 0, 1, 0, -1},
    {1, 2, 0, 0, 0x78FFFFFF, 4, 1, 1, 0, 0, 29 + 20}, {2, 2, 1, 0, 0x40336699, 0, 0, 0, 0, 0, -1},
    {3, 2, 0, 0, 0xFF123456, 6, 7, 0, 0, -1, -1},     {4, 2, 0, 0, 0xFF654321, 7, 6, 1, 0, 1, 5},
};

class RoundTripTest : public EditorTest {
protected:
    // Places each block with the cursor as a designer would leave it, then gives the bonuses and movers.
    void Build(bool with_pool) {
        LevelEditor& e = editor();
        for (const Placed& p : kLevel) {
            e.type = p.type;
            const BlockHalfExtents h = BlockHalfExtentsOf(p.type);
            e.half_extents = {h.x, h.y, h.z};
            e.saved_colour = p.colour;
            e.colour = p.colour;
            e.texture_cell_x = p.cell_x;
            e.texture_cell_y = p.cell_y;
            e.texture_file = p.file;
            e.water = p.water;
            e.cell = {static_cast<float>(p.column), static_cast<float>(p.row), static_cast<float>(p.layer)};
            e.position = CellCentre(e.cell.x, e.cell.y, e.cell.z);
            e.DeleteOrPlace();
            Block* b = e.FirstBlockAtCursor();
            ASSERT_NE(b, nullptr) << p.type;
            b->bonus = with_pool || p.bonus >= 29 ? p.bonus : -1;
            if (p.move != 0.0f) {
                b->moving = 1;
                b->move_dir = {p.move, 0.0f, 0.0f};
            }
        }
        e.RecountBonuses();
    }
    static const Block* PlayedAt(const Placed& p) {
        for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
            if (node->value->cell == gfx::Vec3(static_cast<float>(p.column), static_cast<float>(p.row),
                                               static_cast<float>(p.layer))) {
                return node->value;
            }
        }
        return nullptr;
    }
    LevelFile Decoded(const std::string& name) const {
        const std::vector<std::uint8_t> bytes = ReadFile(name);
        LevelFile file;
        std::string error;
        EXPECT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), file, error)) << error;
        return file;
    }
};

TEST_F(RoundTripTest, TheGamePlaysWhatTheEditorSaved) {
    Build(true);
    Tap(DIK_T, 3);
    Tap(DIK_TAB, 4);
    Tap(DIK_F8);
    ASSERT_EQ(editor().current_name, "level_1.bbl");
    g_playField.Clear();
    ASSERT_TRUE(LoadLevel(folder.c_str(), 0));
    EXPECT_EQ(g_playfieldFrame.block_texture_set, 3);
    EXPECT_EQ(g_playfieldFrame.background, 4);
    EXPECT_EQ(g_playField.block_count, static_cast<int>(std::size(kLevel)));
    for (const Placed& p : kLevel) {
        const Block* b = PlayedAt(p);
        ASSERT_NE(b, nullptr) << p.column << "," << p.row;
        EXPECT_EQ(b->type, p.type);
        const std::uint32_t colour =
            p.type == 63 ? 0xFFFFFFFF : (p.colour >> 24 <= 0x40 ? p.colour & 0x00FFFFFF : p.colour);
        EXPECT_EQ(b->colour, colour) << p.type;
        EXPECT_EQ(b->texture_cell_x, p.water ? 87 : (p.type == 63 ? 86 : p.cell_x)) << p.type;
        EXPECT_EQ(b->texture_cell_y, p.water ? 0 : p.cell_y) << p.type;
        EXPECT_EQ(b->texture_file, p.file) << p.type;
        EXPECT_EQ(b->water, p.water) << p.type;
        EXPECT_EQ(b->moving, p.move != 0.0f ? 1 : 0) << p.type;
        EXPECT_EQ(b->move_dir.x, p.move) << p.type;
        if (p.bonus >= 29) {
            EXPECT_EQ(b->bonus, p.bonus - 29) << "a local bonus stays on its block";
        }
    }
    // The pool bonuses were spread afresh: the kinds and their numbers are kept.
    int kinds[kBonusKindCount] = {};
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        if (node->value->bonus >= 0) {
            ++kinds[node->value->bonus];
        }
    }
    for (int k = 0; k < kBonusKindCount; ++k) {
        EXPECT_EQ(kinds[k], k == 3 || k == 5 || k == 12 || k == 20 ? 1 : 0) << k;
    }
}

TEST_F(RoundTripTest, LoadedAndSavedAgainTheFileStaysTheSame) {
    Build(false);
    Tap(DIK_F8);
    const LevelFile first = Decoded("level_1.bbl");
    editor().NewLevel(0);
    ASSERT_EQ(editor().block_count, static_cast<int>(std::size(kLevel)));
    Tap(DIK_F8);
    ASSERT_EQ(editor().current_name, "level_1.bbl");
    const LevelFile second = Decoded("level_1.bbl");
    EXPECT_EQ(second.header.columns, first.header.columns);
    EXPECT_EQ(second.header.block_count, first.header.block_count);
    EXPECT_EQ(second.header.looks, first.header.looks);
    // Every reader makes the indestructible block white with cell 86, which moves it in the writer's
    // texture order; everything else comes back word for word.
    const auto words = [](const LevelFile& file) {
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                               std::uint32_t, std::uint32_t>>
            out;
        for (const LevelFileBlock& b : file.blocks) {
            const bool indestructible = (b.type_word & 0xFFFF) == 63;
            out.emplace_back(b.column, b.row, b.layer, b.type_word, indestructible ? 0 : b.colour,
                             indestructible ? 0 : b.texture_word, b.movement);
        }
        std::stable_partition(out.begin(), out.end(),
                              [](const auto& w) { return (std::get<3>(w) & 0xFFFF) != 63; });
        return out;
    };
    EXPECT_EQ(words(second), words(first));
}

TEST_F(RoundTripTest, PoolBonusesComeBackAsTheSameCounts) {
    Build(false);
    Tap(DIK_DELETE, 10);
    Tap(DIK_F12, 3);
    Tap(DIK_DELETE);
    Tap(DIK_F12);
    std::int32_t counts[kBonusKindCount];
    std::copy(std::begin(editor().bonus_counts), std::end(editor().bonus_counts), counts);
    Tap(DIK_F8);
    editor().NewLevel(0);
    for (int k = 0; k < kBonusKindCount; ++k) {
        EXPECT_EQ(editor().bonus_counts[k], counts[k]) << k;
    }
}

}  // namespace

#include "editor_fixture.h"

namespace {

TEST_F(EditorTest, AFreshLevelIsEmptyTenCubedWithAOneCellWhiteCursorAtTheOrigin) {
    EXPECT_EQ(g_levelSize.field_size_x, 10);
    EXPECT_EQ(g_levelSize.field_size_y, 10);
    EXPECT_EQ(g_levelSize.field_size_z, 10);
    EXPECT_EQ(editor().block_count, 0);
    EXPECT_EQ(g_editorField.blocks.head, nullptr);
    EXPECT_EQ(editor().cell, gfx::Vec3(0, 0, 0));
    EXPECT_EQ(editor().position, gfx::Vec3(-54, 51, 0));
    EXPECT_EQ(editor().type, 0);
    EXPECT_EQ(editor().colour, 0xFFFFFFFFu);
    EXPECT_EQ(editor().half_extents, gfx::Vec3(6, 3, 3));
    EXPECT_EQ(editor().current_name, "xxx");
    EXPECT_EQ(editor().level_count, 0);
}

TEST_F(EditorTest, EnterDeletesWhatOverlapsTheCursorElsePlaces) {
    StepTypeTo(76);  // 2 x 2 cells
    Tap(DIK_RETURN);
    ASSERT_EQ(editor().block_count, 1);
    EXPECT_EQ(SharedGrid().Get(1, 1, 0), 10);
    Tap(DIK_Q, 76);  // back to one cell
    MoveTo(1, 1);    // the big block's last cell, not its position
    Tap(DIK_RETURN);
    EXPECT_EQ(editor().block_count, 0);
    EXPECT_EQ(GridTotal(), 0);
    Tap(DIK_RETURN);
    ASSERT_EQ(editor().block_count, 1);
    const Block& placed = *g_editorField.blocks.head->value;
    EXPECT_EQ(placed.cell, gfx::Vec3(1, 1, 0));
    EXPECT_EQ(placed.position, editor().position);
    EXPECT_EQ(SharedGrid().Get(1, 1, 0), 10);
}

TEST_F(EditorTest, ExplosiveAndLargeBlocksLeaveAtOnceAndTheCountFollowsTheField) {
    StepTypeTo(61);  // explosive
    Tap(DIK_RETURN);
    StepTypeTo(165);  // 3 x 3 cells
    MoveTo(3, 0);
    Tap(DIK_RETURN);
    ASSERT_EQ(editor().block_count, 2);
    // A one-cell cursor on the large block's middle, then on the explosive one.
    Tap(DIK_Q, 165);
    Tap(DIK_RIGHT);
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);
    EXPECT_EQ(editor().block_count, 1);
    EXPECT_EQ(editor().block_count, g_editorField.block_count);
    Tap(DIK_LEFT, 4);
    Tap(DIK_UP);
    Tap(DIK_RETURN);
    EXPECT_EQ(editor().block_count, 0);
    EXPECT_EQ(g_editorField.blocks.head, nullptr);
    EXPECT_EQ(GridTotal(), 0);
}

TEST_F(EditorTest, TheCursorKeepsItsWholeBlockInTheField) {
    struct Case {
        int type;
        gfx::Vec3 start;  // column, row
        gfx::Vec3 after;  // the cell once the type is taken
    };
    const Case cases[] = {
        {74, {9, 0, 0}, {8, 0, 0}},   // two columns
        {165, {9, 9, 0}, {7, 7, 0}},  // three columns and rows
        {166, {9, 0, 9}, {7, 0, 7}},  // three columns and layers
    };
    for (const Case& c : cases) {
        editor().NewLevel(1);
        StepTypeTo(c.type - 1);
        MoveTo(static_cast<int>(c.start.x), static_cast<int>(c.start.y), static_cast<int>(c.start.z));
        Tap(DIK_W);
        EXPECT_EQ(editor().cell, c.after) << c.type;
        EXPECT_EQ(editor().position, CellCentre(c.after.x, c.after.y, c.after.z)) << c.type;
        Tap(DIK_RIGHT);
        EXPECT_EQ(editor().cell, c.after) << c.type << ": its last column is the field's";
        Tap(DIK_RETURN);
        EXPECT_EQ(editor().block_count, 1) << c.type;
    }
}

TEST_F(EditorTest, EnterPlacesNothingThatDoesNotFit) {
    // A level of 8 columns, as a file may hold: the cursor cannot be moved to fit a three-wide block.
    g_levelSize.field_size_x = 8;
    StepTypeTo(165);
    MoveTo(5, 0);
    g_levelSize.field_size_x = 7;
    Tap(DIK_RETURN);
    EXPECT_EQ(editor().block_count, 0);
}

TEST_F(EditorTest, FieldSizesStayWithinTheRangeAndAboveTheBlocks) {
    Tap(DIK_U, 2);
    Tap(DIK_I);
    Tap(DIK_O, 15);
    EXPECT_EQ(g_levelSize.field_size_x, 12);
    EXPECT_EQ(g_levelSize.field_size_y, 11);
    EXPECT_EQ(g_levelSize.field_size_z, 20);
    MoveTo(11, 10, 12);
    Tap(DIK_RETURN);
    Tap(DIK_J, 3);
    Tap(DIK_K, 3);
    Tap(DIK_L, 15);
    EXPECT_EQ(g_levelSize.field_size_x, 12) << "the block stands in the last column";
    EXPECT_EQ(g_levelSize.field_size_y, 11);
    EXPECT_EQ(g_levelSize.field_size_z, 13);
    // A size loaded below 10 stays, and its keys only move it up.
    editor().NewLevel(1);
    g_levelSize.field_size_x = 6;
    Tap(DIK_J);
    EXPECT_EQ(g_levelSize.field_size_x, 6);
    Tap(DIK_U);
    EXPECT_EQ(g_levelSize.field_size_x, 7);
}

TEST_F(EditorTest, ZAndACycleTheAlphaExceptForMultiHitTypes) {
    struct Step {
        int key;
        std::uint32_t colour;
        std::uint32_t saved;
    };
    const Step steps[] = {
        {DIK_Z, 0x78FFFFFF, 0x78FFFFFF}, {DIK_Z, 0x00FFFFFF, 0x40FFFFFF}, {DIK_Z, 0x00FFFFFF, 0x40FFFFFF},
        {DIK_A, 0x78FFFFFF, 0x78FFFFFF}, {DIK_A, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(editor().colour, s.colour) << s.key;
        EXPECT_EQ(editor().saved_colour, s.saved) << s.key;
        EXPECT_FLOAT_EQ(editor().material.diffuse.a, static_cast<float>(s.saved >> 24) / 255.0f);
    }
    for (int type : {6, 29, 59, 60}) {
        Tap(DIK_Q, editor().type);
        StepTypeTo(type);
        Tap(DIK_Z);
        EXPECT_EQ(editor().colour, 0xFFFFFFFFu) << type;
    }
}

TEST_F(EditorTest, ChannelKeysStepByFourAroundAndKeepTheSavedAlpha) {
    Tap(DIK_Z, 2);  // invisible: colour alpha 0, shown at 0x40
    Tap(DIK_S);     // red 0xFF + 4 wraps to 3
    EXPECT_EQ(editor().colour, 0x4003FFFFu);
    Tap(DIK_C);
    Tap(DIK_F);
    EXPECT_EQ(editor().colour, 0x4003FB03u);
    EXPECT_EQ(editor().saved_colour, editor().colour);
}

TEST_F(EditorTest, BonusCountsStayWithinTheBlocksAndNeverGoBelowZero) {
    for (int column = 0; column < 5; ++column) {
        Tap(DIK_RETURN);
        Tap(DIK_RIGHT);
    }
    Tap(DIK_F12, 7);
    EXPECT_EQ(editor().bonus_total, 5);
    EXPECT_EQ(editor().bonus_counts[0], 5);
    Tap(DIK_F11, 7);
    EXPECT_EQ(editor().bonus_total, 0);
    EXPECT_EQ(editor().bonus_counts[0], 0);

    // Backspace gives the block at the cursor a local bonus, moving its count from the old kind.
    Tap(DIK_LEFT);
    Tap(DIK_DELETE, 3);
    Tap(DIK_BACK);
    Tap(DIK_DELETE, 2);
    Tap(DIK_BACK);
    EXPECT_EQ(g_editorField.FindBlockAt(editor().position)->bonus, 29 + 5);
    EXPECT_EQ(editor().bonus_counts[3], 0);
    EXPECT_EQ(editor().bonus_counts[5], 1);
    EXPECT_EQ(editor().bonus_total, 1);
    // The count lowered by F11 below the local bonus it holds: removing that bonus stops at 0.
    Tap(DIK_F11);
    Tap(DIK_F3);
    EXPECT_EQ(editor().bonus_counts[5], 0);
    EXPECT_EQ(editor().bonus_total, 0);
    EXPECT_EQ(g_editorField.FindBlockAt(editor().position)->bonus, -1);
    Tap(DIK_INSERT, 40);
    EXPECT_EQ(editor().selected_bonus, 0);
    Tap(DIK_DELETE, 40);
    EXPECT_EQ(editor().selected_bonus, 28);
}

TEST_F(EditorTest, FillBehindMakesFaintFillersDownToLayerZeroOnce) {
    MoveTo(4, 2, 3);
    Tap(DIK_RETURN);
    Tap(DIK_F9);
    ASSERT_EQ(editor().block_count, 4);
    const std::vector<Block*> blocks = Blocks();
    for (int l = 0; l < 3; ++l) {
        const Block& filler = *blocks[static_cast<std::size_t>(l + 1)];
        EXPECT_EQ(filler.cell, gfx::Vec3(4, 2, static_cast<float>(2 - l)));
        EXPECT_EQ(filler.position, CellCentre(4, 2, static_cast<float>(2 - l)));
        EXPECT_EQ(filler.colour, 0x40FFFFFFu);
        EXPECT_EQ(filler.saved_colour, 0x40FFFFFFu);
        EXPECT_EQ(SharedGrid().Get(4, 2, 2 - l), 10) << "fillers mark their cells";
    }
    Tap(DIK_F9);
    EXPECT_EQ(editor().block_count, 4);
    // The see-through ones go with the 0 key, the opaque block stays.
    Tap(DIK_F10);
    Tap(DIK_0);
    EXPECT_EQ(editor().block_count, 1);
    EXPECT_EQ(GridTotal(), 10);
}

TEST_F(EditorTest, TheZeroKeyKeepsTheOrderOfTheBlocksThatStay) {
    const std::uint32_t alphas[] = {0xFF, 0x78, 0xFF, 0x40, 0x78, 0xFF};
    for (const std::uint32_t alpha : alphas) {
        editor().saved_colour = alpha << 24 | 0x00FFFFFFu;
        Tap(DIK_RETURN);
        Tap(DIK_RIGHT);
    }
    Tap(DIK_0);
    std::vector<int> columns;
    for (const Block* b : Blocks()) {
        columns.push_back(b->Column());
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(GridTotal(), 30);
}

TEST_F(EditorTest, FillStopsAtADeepBlockAnywhereInItsLayers) {
    StepTypeTo(72);  // three layers deep, layers 1..3
    MoveTo(0, 0, 1);
    Tap(DIK_RETURN);
    Tap(DIK_Q, 72);
    Tap(DIK_HOME, 5);  // layer 6
    Tap(DIK_RETURN);
    Tap(DIK_F10);
    // Layers 5 and 4 behind the front block, layer 0 behind the deep one; nothing inside it.
    EXPECT_EQ(editor().block_count, 5);
    for (const Block* b : Blocks()) {
        EXPECT_FALSE(b->type == 0 && b->Layer() >= 1 && b->Layer() <= 3) << b->Layer();
    }
}

TEST_F(EditorTest, NAndMSetOneCellBlocksMovingAndLeaveLargerOnes) {
    Tap(DIK_RETURN);
    Tap(DIK_N);
    EXPECT_EQ(g_editorField.blocks.head->value->moving, 1);
    EXPECT_EQ(g_editorField.blocks.head->value->move_dir, gfx::Vec3(-1, 0, 0));
    Tap(DIK_M);
    EXPECT_EQ(g_editorField.blocks.head->value->move_dir, gfx::Vec3(1, 0, 0));
    Tap(DIK_RETURN);  // deleted
    StepTypeTo(74);
    Tap(DIK_RETURN);
    Tap(DIK_N);
    EXPECT_EQ(g_editorField.blocks.head->value->moving, 0);
}

TEST_F(EditorTest, ShiftsMoveEveryBlockWithItsGridCellsAndStopAtTheBorder) {
    MoveTo(1, 1);
    Tap(DIK_RETURN);
    Tap(DIK_1);
    Tap(DIK_1);  // already in column 0
    Tap(DIK_3);
    const Block& b = *g_editorField.blocks.head->value;
    EXPECT_EQ(b.cell, gfx::Vec3(0, 0, 0));
    EXPECT_EQ(b.position, CellCentre(0, 0, 0));
    EXPECT_EQ(SharedGrid().Get(0, 0, 0), 10);
    EXPECT_EQ(GridTotal(), 10);
    Tap(DIK_2, 12);
    Tap(DIK_4, 12);
    EXPECT_EQ(b.cell, gfx::Vec3(9, 9, 0));
    EXPECT_EQ(SharedGrid().Get(9, 9, 0), 10);
}

TEST_F(EditorTest, SpaceAndTheCtrlKeysCopyFromTheBlockAtTheCursor) {
    StepTypeTo(74);
    Tap(DIK_NUMPAD6, 3);
    Tap(DIK_NUMPAD2);
    Tap(DIK_X);
    Tap(DIK_RETURN);
    Tap(DIK_NUMPAD5);
    Tap(DIK_NUMPAD4, 4);
    EXPECT_EQ(editor().texture_cell_x, 7) << "wraps";
    Tap(DIK_Q, 74);
    Tap(DIK_LCONTROL);
    EXPECT_EQ(editor().texture_cell_x, 3);
    EXPECT_EQ(editor().texture_cell_y, 7);
    Tap(DIK_RCONTROL);
    EXPECT_EQ(editor().colour, 0xFFFBFFFFu);
    Tap(DIK_NUMPAD5);
    Tap(DIK_SPACE);
    EXPECT_EQ(editor().type, 74);
    EXPECT_EQ(editor().half_extents, gfx::Vec3(12, 3, 3));
    EXPECT_EQ(editor().colour, 0xFFFBFFFFu);
}

TEST_F(EditorTest, DeletingLeavesTheGameAloneAndSoundsEveryTime) {
    // The game's own level, score, countdown, debris and tower target as a paused game leaves them.
    Block* played = g_playField.AddBlock(0, 0, 0);
    g_laserTowers.left_target = played;
    g_currentGame.score = 1234;
    g_currentGame.bonus_countdown = 1;
    g_debris.Clear();
    const int played_count = g_playField.block_count;
    for (int i = 0; i < 3; ++i) {
        Tap(DIK_RETURN);
        Tap(DIK_RETURN);
        EXPECT_FLOAT_EQ(g_editorField.break_sound_hold, 0.12f) << "the break sound of deletion " << i;
        editor().Frame(0.2f);  // the editor runs the hold down
    }
    EXPECT_EQ(g_currentGame.score, 1234);
    EXPECT_EQ(g_currentGame.bonus_countdown, 1);
    EXPECT_EQ(g_debris.bursts == nullptr ? nullptr : g_debris.bursts->head, nullptr);
    EXPECT_EQ(g_laserTowers.left_target, played);
    EXPECT_EQ(g_playField.block_count, played_count);
    EXPECT_EQ(g_playField.blocks.head->value, played);
    g_laserTowers.left_target = nullptr;
}

}  // namespace

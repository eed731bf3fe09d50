// The editor's block commands: delete or place at the cursor, fill behind the blocks, delete the
// see-through ones.
#include "editor/level_editor.h"
#include "play/world/block_tables.h"
#include "play/world/occupancy_grid.h"
#include "play/world/play_field.h"
#include "state/level_size.h"

namespace {

// Whole cells [first, first + count) on one axis.
bool SpansMeet(int first_a, int count_a, int first_b, int count_b) {
    return first_a < first_b + count_b && first_b < first_a + count_a;
}

bool BoxesMeet(const Block& a, const Block& b) {
    return SpansMeet(a.Column(), a.Columns(), b.Column(), b.Columns()) &&
           SpansMeet(a.Row(), a.Rows(), b.Row(), b.Rows()) &&
           SpansMeet(a.Layer(), a.Layers(), b.Layer(), b.Layers());
}

bool FitsInField(const Block& b) {
    return b.Column() >= 0 && b.Row() >= 0 && b.Layer() >= 0 &&
           b.Column() + b.Columns() <= g_levelSize.field_size_x &&
           b.Row() + b.Rows() <= g_levelSize.field_size_y &&
           b.Layer() + b.Layers() <= g_levelSize.field_size_z;
}

// Destroys the edited blocks that `doomed` picks; returns how many. Without a fuse left an explosive or
// larger block leaves at its removal, as a one-cell block does.
template <typename Pick>
int MarkEditedBlocks(Pick doomed) {
    int marked = 0;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if (doomed(b)) {
            b.hits = 0;
            b.collidable = 0.0f;
            ++marked;
        }
    }
    return marked;
}

// Moves the destroyed blocks to the front of the list, in their order, the others after them in
// theirs: each removal then finds its block at the head instead of walking past every block kept.
void BringDestroyedToFront(LinkedList<Block>& list) {
    ListNode<Block>* destroyed = nullptr;
    ListNode<Block>** destroyed_end = &destroyed;
    ListNode<Block>* kept = nullptr;
    ListNode<Block>** kept_end = &kept;
    for (ListNode<Block>* node = list.head; node != nullptr;) {
        ListNode<Block>* next = node->next;
        node->next = nullptr;
        ListNode<Block>**& end = node->value->hits == 0 ? destroyed_end : kept_end;
        *end = node;
        end = &node->next;
        node = next;
    }
    *destroyed_end = kept;
    list.head = destroyed;
}

}  // namespace

void LevelEditor::RemoveMarkedBlocks(int marked) {
    BringDestroyedToFront(g_editorField.blocks);
    for (int i = 0; i < marked; ++i) {
        g_editorField.RemoveDestroyedBlock();
    }
    block_count = g_editorField.block_count;
    RebuildGrid();
}

void LevelEditor::DeleteOrPlace() {
    const int marked = MarkEditedBlocks([this](const Block& b) { return BoxesMeet(*this, b); });
    if (marked > 0) {
        RemoveMarkedBlocks(marked);
        return;
    }
    if (block_count >= kBlockLimit || !FitsInField(*this)) {
        return;
    }
    Block* b = g_editorField.AddBlock(position.x, position.y, position.z);
    if (b == nullptr) {
        return;
    }
    b->cell = cell;
    b->type = type;
    b->water = water;
    b->texture_file = texture_file;
    b->saved_colour = saved_colour;
    b->texture_cell_x = water ? 87 : texture_cell_x;
    b->texture_cell_y = water ? 0 : texture_cell_y;
    b->SetColour(saved_colour);
    const BlockHalfExtents extents = BlockHalfExtentsOf(type);
    b->half_extents = {extents.x, extents.y, extents.z};
    if (IsTwoPassType(type)) {
        b->passes = 2;
    }
    if (type == 83 || type == 84) {
        b->SetSwitchMaterial();
    }
    b->hits = StartingHitsOf(type);
    block_count = g_editorField.block_count;
    RebuildGrid();
}

void LevelEditor::FillToLayerZero(std::uint8_t alpha) {
    // Which cells some block covers: looking the cells up here instead of walking every block for every
    // cell keeps a fill behind a full layer of a full field quick.
    OccupancyGrid taken;
    const auto mark = [&taken](const Block& b) {
        taken.SetBox(b.Column(), b.Row(), b.Layer(), b.Columns(), b.Rows(), b.Layers(), 1);
    };
    ListNode<Block>* tail = nullptr;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        mark(*node->value);
        tail = node;
    }
    const std::uint32_t fill_colour =
        (colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha != 0 ? alpha : 0x40) << 24;
    // The walk reaches the fillers it adds; each stands right in front of a taken cell, so they add none.
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        for (int r = 0; r < b.Rows(); ++r) {
            for (int c = 0; c < b.Columns(); ++c) {
                const int column = b.Column() + c;
                const int row = b.Row() + r;
                if (!OccupancyGrid::Contains(column, row, 0)) {
                    continue;
                }
                int free_layers = 0;
                for (int l = b.Layer() - 1;
                     l >= 0 && l < OccupancyGrid::kSize && taken.Get(column, row, l) == 0; --l) {
                    ++free_layers;
                }
                for (int l = 0; l < free_layers; ++l) {
                    Block* filler =
                        g_editorField.AddBlockAfter(tail, b.position.x + 12.0f * static_cast<float>(c),
                                                    b.position.y - 6.0f * static_cast<float>(r),
                                                    b.position.z + 6.0f * static_cast<float>(l + 1));
                    if (filler == nullptr) {
                        break;
                    }
                    filler->cell = {static_cast<float>(column), static_cast<float>(row),
                                    static_cast<float>(b.Layer() - l - 1)};
                    filler->type = 0;
                    filler->SetColour(fill_colour);
                    filler->saved_colour = fill_colour;
                    filler->texture_cell_x = 0;
                    filler->texture_cell_y = 0;
                    filler->water = 0;
                    filler->texture_file = 0;
                    mark(*filler);
                }
            }
        }
    }
    block_count = g_editorField.block_count;
    RebuildGrid();
}

void LevelEditor::DeleteTransparentBlocks() {
    RemoveMarkedBlocks(MarkEditedBlocks([](const Block& b) { return b.colour < 0x88FFFFFFu; }));
}

/*
 * Turns level files into the blocks of a field and back. For reading, DecodeLevelFile checks the
 * layout and yields a LevelFile of raw words; ApplyLevelFile then sets the shared level size and
 * frame and adds the blocks, by different rules for play and for the editor. Saving runs the other
 * way through BuildLevelFile and EncodeLevelFile. Decoder and encoder walk the same kBlockArrays
 * table, so its order is the file format. LoadLevel runs the whole reading path for play, then
 * places the machine and the camera.
 */
#include "play/world/level_file.h"

#include <cstdarg>
#include <cstdio>

#include "engine/audio_player.h"
#include "platform/os/clock.h"
#include "platform/os/paths.h"
#include "platform/os/random.h"
#include "play/gameplay/explosion.h"
#include "play/world/block_tables.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/current_game.h"
#include "state/level_size.h"

namespace {

// Columns, rows, layers, block count and looks, in that order.
constexpr int kHeaderWords = 5;
constexpr std::uint32_t kOpaqueFrom = 0x88FFFFFF;  // the writer's first group starts here
constexpr int kTextureKeyCount = 176;              // cell x + 10 x cell y, 0..175

// The seven per-block arrays in file order; the movement array comes last and is optional.
constexpr std::uint32_t LevelFileBlock::*kBlockArrays[] = {
    &LevelFileBlock::column,    &LevelFileBlock::row,    &LevelFileBlock::layer,
    &LevelFileBlock::type_word, &LevelFileBlock::colour, &LevelFileBlock::texture_word,
    &LevelFileBlock::movement,
};
constexpr std::size_t kBlockArrayCount = sizeof(kBlockArrays) / sizeof(kBlockArrays[0]);

// Builds the word from single bytes, low byte first, so neither the host's byte order nor the
// alignment of data matters. The caller must know that the word lies inside the data.
std::uint32_t WordAt(const std::uint8_t* data, std::size_t word) {
    const std::uint8_t* p = data + word * 4;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    out.push_back(static_cast<std::uint8_t>(word));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
    out.push_back(static_cast<std::uint8_t>(word >> 16));
    out.push_back(static_cast<std::uint8_t>(word >> 24));
}

// The value is signed, so a header word with its top bit set is negative and fails the first test.
bool InFieldRange(std::int32_t value) {
    return value >= 1 && value <= kLevelMaxCells;
}

// The attribute lets the compiler check the arguments against the format string.
void LogLevel(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogLevel(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("level: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

// Hit points the readers give the multi-hit types before the type is applied.
void SetMultiHitPoints(Block& block) {
    const int hits = StartingHitsOf(block.type);
    // For a count of 1 or less the block keeps the hits it already has.
    if (hits > 1) {
        block.hits = hits;
    }
}

// The words every reader takes the same way: type, colour, texture cell and its flags.
void ReadLooks(const LevelFileBlock& in, Block& block) {
    block.colour = in.colour;
    block.texture_word = in.texture_word;
    block.texture_cell_x = static_cast<std::int32_t>(in.texture_word >> 16);
    block.texture_cell_y = static_cast<std::int32_t>(in.texture_word & 0xFFFF);
    block.type = static_cast<std::int32_t>(in.type_word & 0xFFFF);
    // The second atlas is stored as 100 added to the row: a low half of 105 means row 5 with
    // texture_file 1.
    if (block.texture_cell_y >= 100) {
        block.texture_cell_y -= 100;
        block.texture_file = 1;
    } else {
        block.texture_file = 0;
    }
    if (block.texture_cell_x == 87) {
        block.water = 1;
    }
    if (block.type == 63) {
        // The indestructible block always looks the same.
        block.colour = 0xFFFFFFFF;
        // Only the column is forced. The row from the file stays and picks the row of the strip
        // texture.
        block.texture_cell_x = 86;
    }
}

// Bonus slot 0 is none, 1..29 a kind, 30..58 an editor-local kind; anything else names no kind and is
// dropped so that no caller ever indexes past the bonus tables.
std::int32_t ReadBonus(std::uint32_t type_word, LevelReader reader, std::size_t index) {
    const std::int32_t slot = static_cast<std::int32_t>(type_word >> 16);
    if (slot > 2 * kBonusKindCount) {
        LogLevel("block %zu: bonus slot %d names no bonus, dropped", index, slot);
        return -1;
    }
    const std::int32_t bonus = slot - 1;
    // In play an editor-local kind becomes the ordinary one: slot 30 gives bonus 0, just as slot 1
    // does. The editor keeps 29 for slot 30, so saving writes 30 again.
    if (reader == LevelReader::Play && bonus >= kBonusKindCount) {
        return slot - 30;
    }
    return bonus;
}

// A float truncated toward zero into a file word; values beyond any word (the editor keeps whatever
// movement a file held) wrap like the integer they stand for instead of being undefined.
std::uint32_t TruncatedWord(float value) {
    // Written as a negated range so that a NaN, for which both comparisons are false, also ends up
    // as 0. The limits keep the cast to 64 bits defined.
    if (!(value > -9.2e18f && value < 9.2e18f)) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

// The stored movement less 10, the stored word taken as unsigned.
std::int64_t StoredMovement(std::uint32_t word) {
    // The 64-bit result keeps a huge word huge: 0xFFFFFFFF gives 4294967285 and not -11.
    return static_cast<std::int64_t>(word) - 10;
}

// The effect g_explosions appended last: a smoke block keeps it as its own emitter.
Explosion* LastEffect() {
    // Walks to the tail of the list; null when there is no list or it is empty. The answer is the
    // wanted effect only directly after a successful Add.
    ListNode<Explosion>* node = g_explosions.effects != nullptr ? g_explosions.effects->head : nullptr;
    while (node != nullptr && node->next != nullptr) {
        node = node->next;
    }
    return node != nullptr ? node->value : nullptr;
}

// The order matters, as later steps override earlier ones: the looks come first, then the hit
// points by type, then ApplyBlockType, and the cases for shape, colour and type after it have the
// last word.
void ApplyPlayBlock(const LevelFileBlock& in, std::size_t index, bool has_movement, Block& block) {
    block.cell = {static_cast<float>(in.column), static_cast<float>(in.row), static_cast<float>(in.layer)};
    ReadLooks(in, block);
    block.bonus = ReadBonus(in.type_word, LevelReader::Play, index);
    if (has_movement) {
        const std::int64_t movement = StoredMovement(in.movement);
        // Word 9 gives -1, 10 gives 0 and 11 gives 1; anything above 100 counts as no movement.
        block.move_dir.x = movement > 100 ? 0.0f : static_cast<float>(movement);
    }
    block.bounce_height = 0.0f;
    block.SetColour(block.colour);
    block.position = CellCentre(block.cell.x, block.cell.y, block.cell.z);
    // Takes the whole block, so it is asked only after the type and position are set.
    const gfx::Vec3 smoke = BlockSmokePoint(block);
    if (block.type == 58) {
        // LastEffect is read only when Add succeeded; otherwise the block would take hold of
        // another block's effect.
        if (g_explosions.Add(g_app.device, smoke, block.colour, kExplosionSmoke, 1)) {
            block.smoke = LastEffect();
        }
    } else if (block.type == 66) {
        if (g_explosions.Add(g_app.device, smoke, block.colour, kExplosionSmoke, 2)) {
            block.smoke = LastEffect();
        }
        // SetMultiHitPoints below replaces this 3 if the table holds more than one hit for the
        // type.
        block.hits = 3;
    }
    SetMultiHitPoints(block);
    ApplyBlockType(block);
    if (block.shape == 22) {
        block.hits = 50;
    }
    // Such a colour has an alpha byte of zero. The 2 replaces the counts above, but types 80, 81,
    // 83 and 84 set 50 again further down.
    if (block.colour < 0x01000000) {
        block.hits = 2;  // invisible: the first hit reveals it
    }
    const BlockHalfExtents extents = BlockHalfExtentsOf(block.type);
    block.half_extents = {extents.x, extents.y, extents.z};
    const int direction = static_cast<int>(block.move_dir.x);
    // Only exactly one step left or right makes a block move, and large blocks stay put whatever
    // their word says.
    if (has_movement && (direction == -1 || direction == 1) && !block.IsLarge()) {
        block.moving = 1;
        block.move_dir = {static_cast<float>(direction), 0.0f, 0.0f};
    }
    switch (block.type) {
        // Types 80 and 81 have a fixed direction that replaces the movement word, and the clearing
        // after the switch spares it.
        case 80:
            block.move_dir = {-1.0f, 0.0f, 0.0f};
            block.passes = 2;
            block.hits = 50;
            break;
        case 81:
            block.move_dir = {1.0f, 0.0f, 0.0f};
            block.passes = 2;
            block.hits = 50;
            break;
        case 83:
        case 84:
            // A switch only moves once its row is switched on: a movement word would leave it counted
            // as pushed, out of reach of balls and shots, and the level could not be finished.
            block.moving = 0;
            block.move_dir = {};
            block.passes = 2;
            block.SetSwitchMaterial();
            block.hits = 50;
            break;
        default:
            break;
    }
    if (block.moving == 0 && block.type != 80 && block.type != 81) {
        // A word that does not make the block move means nothing for it in play.
        block.move_dir = {};
    }
    if (IsTwoPassType(block.type)) {
        block.passes = 2;
    }
    // Full specular for the three colours; the material's own alpha is kept.
    if (block.IsExplosive()) {
        block.material.specular = {1.0f, 1.0f, 1.0f, block.material.specular.a};
    }
}

// Keeps what the file says wherever play would simplify it, so that bonus slots and movement words
// survive loading and saving. ApplyBlockType is not run here.
void ApplyEditorBlock(const LevelFileBlock& in, std::size_t index, bool has_movement, Block& block) {
    // A coordinate outside the grid becomes 0 and the block is kept, where play leaves it out. The
    // word is unsigned, so a stored negative number also counts as too large.
    auto cell = [](std::uint32_t word) {
        return word < OccupancyGrid::kSize ? static_cast<float>(word) : 0.0f;
    };
    block.cell = {cell(in.column), cell(in.row), cell(in.layer)};
    ReadLooks(in, block);
    block.bonus = ReadBonus(in.type_word, LevelReader::Editor, index);
    block.saved_colour = block.colour;
    // For example 0x00FF0000 becomes 0x40FF0000, and BuildLevelFile turns that back into
    // 0x00FF0000 in the file.
    if (block.colour < 0x01000000) {
        // The editor shows invisible blocks faintly.
        block.colour = (block.colour & 0x00FFFFFF) | 0x40000000;
        // BuildLevelFile copies saved_colour back into colour after writing, so it must hold the
        // faint colour or the block would vanish from the editor.
        block.saved_colour = block.colour;
        block.hits = 2;
    } else {
        SetMultiHitPoints(block);
    }
    block.SetColour(block.colour);
    if (has_movement) {
        block.move_dir.x = static_cast<float>(StoredMovement(in.movement));
        // Any movement other than 0 counts as moving here, while play accepts only -1 and 1.
        block.moving = block.move_dir.x <= -1.0f || block.move_dir.x >= 1.0f ? 1 : 0;
    }
    const BlockHalfExtents extents = BlockHalfExtentsOf(block.type);
    block.half_extents = {extents.x, extents.y, extents.z};
    // Types 80, 81, 83 and 84 are named beside the table because play gives them their two passes
    // in its own switch.
    block.passes = IsTwoPassType(block.type) || block.type == 80 || block.type == 81 || block.type == 83 ||
                           block.type == 84
                       ? 2
                       : 1;
    if (block.type == 83 || block.type == 84) {
        block.SetSwitchMaterial();
    }
    block.position = CellCentre(block.cell.x, block.cell.y, block.cell.z);
}

// Why the game leaves a block out, or null when it plays.
const char* UnplayableReason(const LevelFileBlock& in, const LevelFileHeader& header) {
    // Compared unsigned, so negative words fail as well. The layer is held against the grid's size
    // and not header.layers, so a block above the stated layers still plays.
    if (in.column >= static_cast<std::uint32_t>(header.columns) ||
        in.row >= static_cast<std::uint32_t>(header.rows) ||
        in.layer >= static_cast<std::uint32_t>(OccupancyGrid::kSize)) {
        return "first cell outside the field";
    }
    if (!IsBlockType(static_cast<int>(in.type_word & 0xFFFF))) {
        return "type names no block";
    }
    return nullptr;
}

std::string LevelFilePath(const char* folder, int index) {
    char name[64];
    // Indexes start at 0 and file names at 1, so index 0 is level_1.bbl. The name is joined
    // directly, so folder must end with its separator.
    std::snprintf(name, sizeof(name), "level_%i.bbl", index + 1);
    return std::string(folder) + name;
}

}  // namespace

// Writes to out only after every check has passed; on failure only error is set.
bool DecodeLevelFile(const std::uint8_t* data, std::size_t size, LevelFile& out, std::string& error) {
    // Bytes beyond the last whole word are ignored: 23 bytes count as 5 words.
    const std::uint64_t words = size / 4;
    if (words < kHeaderWords) {
        error = "shorter than its header";
        return false;
    }
    LevelFileHeader header;
    header.columns = static_cast<std::int32_t>(WordAt(data, 0));
    header.rows = static_cast<std::int32_t>(WordAt(data, 1));
    header.layers = static_cast<std::int32_t>(WordAt(data, 2));
    header.block_count = static_cast<std::int32_t>(WordAt(data, 3));
    header.looks = WordAt(data, 4);
    if (!InFieldRange(header.columns) || !InFieldRange(header.rows) || !InFieldRange(header.layers)) {
        error = "field size " + std::to_string(header.columns) + " x " + std::to_string(header.rows) + " x " +
                std::to_string(header.layers) + " outside 1..20";
        return false;
    }
    if (header.block_count < 0) {
        error = "negative block count";
        return false;
    }
    // In 64 bits, 7 * n cannot overflow for any count. The size check below also comes before the
    // block list is allocated, so a false count cannot ask for memory the file does not back.
    const std::uint64_t n = static_cast<std::uint64_t>(header.block_count);
    if (kHeaderWords + 6 * n > words) {
        error = "holds fewer blocks than its header says (" + std::to_string(header.block_count) + ")";
        return false;
    }
    // With 10 blocks the file needs 65 words without movement and 75 with it. From 66 to 74 words
    // the last array is cut short; words beyond 75 are ignored.
    const bool has_movement = kHeaderWords + 6 * n < words;
    if (has_movement && kHeaderWords + 7 * n > words) {
        error = "movement array is cut short";
        return false;
    }
    out.header = header;
    out.has_movement = has_movement;
    out.blocks.assign(n, LevelFileBlock{});
    const std::size_t arrays = has_movement ? kBlockArrayCount : kBlockArrayCount - 1;
    for (std::size_t array = 0; array < arrays; ++array) {
        for (std::size_t i = 0; i < n; ++i) {
            // The file holds one whole array after another, not one block after another: with 10
            // blocks, the colour (array 4) of block 3 is word 5 + 40 + 3 = 48.
            out.blocks[i].*kBlockArrays[array] = WordAt(data, kHeaderWords + array * n + i);
        }
    }
    return true;
}

// Takes the count from the block list, not from header.block_count, and writes the movement array
// whatever has_movement says.
std::vector<std::uint8_t> EncodeLevelFile(const LevelFile& file) {
    std::vector<std::uint8_t> out;
    const std::size_t n = file.blocks.size();
    out.reserve((kHeaderWords + 7 * n) * 4);
    PutWord(out, static_cast<std::uint32_t>(file.header.columns));
    PutWord(out, static_cast<std::uint32_t>(file.header.rows));
    PutWord(out, static_cast<std::uint32_t>(file.header.layers));
    PutWord(out, static_cast<std::uint32_t>(n));
    PutWord(out, file.header.looks);
    for (auto field : kBlockArrays) {
        for (const LevelFileBlock& block : file.blocks) {
            PutWord(out, block.*field);
        }
    }
    return out;
}

// Adds to the blocks the field already holds; it does not empty the field first.
void ApplyLevelFile(const LevelFile& file, LevelReader reader, PlayField& field) {
    const LevelFileHeader& header = file.header;
    g_levelSize.field_size_x = header.columns;
    g_levelSize.field_size_y = header.rows;
    g_levelSize.field_size_z = header.layers;
    g_playfieldFrame.SetFieldSize(header.columns, header.rows);
    // The low half of looks is the texture set and the high half the background: 0x00020001 means
    // set 1, background 2.
    g_playfieldFrame.block_texture_set = static_cast<std::int32_t>(header.looks & 0xFFFF);
    g_playfieldFrame.background = static_cast<std::int32_t>(header.looks >> 16);

    if (reader == LevelReader::Play) {
        os::Srand(os::Milliseconds());
        field.enemies_out = 0;
        field.generator_count = 0;
    } else {
        SharedGrid().Clear();
    }
    for (std::size_t i = 0; i < file.blocks.size(); ++i) {
        const LevelFileBlock& in = file.blocks[i];
        if (reader == LevelReader::Play) {
            if (const char* reason = UnplayableReason(in, header)) {
                LogLevel("block %zu left out: %s", i, reason);
                continue;
            }
        }
        Block* block = field.AddBlock(0.0f, 0.0f, 0.0f);
        if (block == nullptr) {
            LogLevel("block %zu left out: out of memory", i);
            continue;
        }
        if (reader == LevelReader::Play) {
            ApplyPlayBlock(in, i, file.has_movement, *block);
            // Done after ApplyPlayBlock, whose hit counts would otherwise replace this 50. The
            // timer starts at one full period.
            if (block->type == 164) {
                block->generator_timer = block->generator_period;
                block->hits = 50;
                block->generator_exit_free = 1;
                ++field.generator_count;
            }
        } else {
            ApplyEditorBlock(in, i, file.has_movement, *block);
        }
        // Comes last because it needs the block's final cell and type.
        MarkBlockCells(*block);
    }
}

// Also changes the field: every block's texture_word is rebuilt, and blocks below kOpaqueFrom get
// their saved colour back at the end.
LevelFile BuildLevelFile(PlayField& field) {
    LevelFile file;
    file.header.columns = g_levelSize.field_size_x;
    file.header.rows = g_levelSize.field_size_y;
    file.header.layers = g_levelSize.field_size_z;
    file.header.looks = static_cast<std::uint32_t>(g_playfieldFrame.block_texture_set) +
                        (static_cast<std::uint32_t>(g_playfieldFrame.background) << 16);
    file.has_movement = true;

    auto write = [&](Block& block, std::uint32_t colour) {
        // The reverse of ReadLooks: column 3, row 5 in the second atlas gives 3 * 65536 + 105.
        block.texture_word = static_cast<std::uint32_t>(block.texture_cell_x) * 65536u +
                             static_cast<std::uint32_t>(block.texture_cell_y) +
                             (block.texture_file ? 100u : 0u);
        LevelFileBlock out;
        out.column = TruncatedWord(block.cell.x);
        out.row = TruncatedWord(block.cell.y);
        out.layer = TruncatedWord(block.cell.z);
        // Bonus -1, which is none, becomes slot 0.
        out.type_word =
            static_cast<std::uint32_t>(block.type) + 65536u * static_cast<std::uint32_t>(block.bonus + 1);
        out.colour = colour;
        out.texture_word = block.texture_word;
        // The sum wraps as unsigned: -1 is 0xFFFFFFFF, and adding 10 gives 9, which StoredMovement
        // reads as -1 again.
        out.movement = TruncatedWord(block.move_dir.x) + 10u;
        file.blocks.push_back(out);
    };
    auto texture_key = [](const Block& block) { return block.texture_cell_x + 10 * block.texture_cell_y; };

    // Opaque blocks grouped by texture, so that drawing changes textures as seldom as possible.
    for (int key = 0; key < kTextureKeyCount; ++key) {
        for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
            if (node->value->colour >= kOpaqueFrom && texture_key(*node->value) == key) {
                write(*node->value, node->value->colour);
            }
        }
    }
    // An opaque block whose texture key lies outside the table still belongs in the file.
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        const int key = texture_key(*node->value);
        // The exact complement of the loop above, so each opaque block is written once: cell (87,
        // 9), for example, has key 177 and lands here.
        if (node->value->colour >= kOpaqueFrom && (key < 0 || key >= kTextureKeyCount)) {
            write(*node->value, node->value->colour);
        }
    }
    // See-through and invisible blocks last; the editor's faint invisible blocks are stored invisible.
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        if (block.colour < kOpaqueFrom) {
            // Alpha up to 0x40 is stored as 0, while the colour part stays. A stronger alpha is
            // written unchanged.
            const std::uint32_t colour =
                (block.colour >> 24) <= 0x40 ? block.colour & 0x00FFFFFF : block.colour;
            write(block, colour);
        }
    }
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        if (node->value->colour < kOpaqueFrom) {
            node->value->colour = node->value->saved_colour;
        }
    }
    file.header.block_count = static_cast<std::int32_t>(file.blocks.size());
    return file;
}

// Logs why a file is refused and then leaves out as it was.
bool ReadLevelFile(const std::string& path, LevelFile& out) {
    std::vector<std::uint8_t> bytes;
    if (!os::ReadWholeFile(path.c_str(), bytes)) {
        LogLevel("%s cannot be read", path.c_str());
        return false;
    }
    std::string error;
    if (!DecodeLevelFile(bytes.data(), bytes.size(), out, error)) {
        LogLevel("%s refused: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Needs the index to be below the number of level files as well as the file itself. With only
// level_1.bbl and level_3.bbl present, index 2 is refused because the count is 2.
bool HasLevelFile(const char* folder, int index) {
    const std::vector<std::string> files = os::FindFiles(folder, ".bbl");
    return index >= 0 && static_cast<std::size_t>(index) < files.size() &&
           os::FileExists(LevelFilePath(folder, index).c_str());
}

bool LoadLevel(const char* folder, int index) {
    if (!HasLevelFile(folder, index)) {
        return false;
    }
    // The file is read and checked in full before any shared state changes, so a failed load
    // leaves the current field alone.
    LevelFile file;
    if (!ReadLevelFile(LevelFilePath(folder, index), file)) {
        return false;
    }
    ApplyLevelFile(file, LevelReader::Play, g_playField);

    // Must follow ApplyLevelFile, which gives the frame the size of this level.
    g_machine.SetPosition(0.0f, g_machine.half_height - g_playfieldFrame.half_height + 12.5f, 0.0f);
    const int size = file.header.columns > file.header.rows ? file.header.columns : file.header.rows;
    const float screen_width = static_cast<float>(g_app.current_mode.width);
    // At a width of 1024 with 15 columns and 12 rows this is 8 + 120 + 91 = 219. The longer side
    // decides, so the whole field counts.
    g_currentGame.camera_base_distance =
        8.0f * screen_width / 1024.0f + 8.0f * static_cast<float>(size) + 91.0f;
    g_audio.ToggleMusicPart();  // consecutive levels alternate the music's two parts
    return true;
}

bool IsLastLevel(const char* folder, int level) {
    const std::size_t count = os::FindFiles(folder, ".bbl").size();
    // With 10 files the answer is true from level 10 on, and an empty folder makes it true for
    // level 0. The signed cast keeps a negative level from being taken as a huge number.
    return static_cast<long long>(count) <= level;
}

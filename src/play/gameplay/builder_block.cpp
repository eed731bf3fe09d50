// The blocks that the builder plane drops under parachutes.
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/seed_once.h"
#include "play/gameplay/shot_steps.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace {

constexpr int kBuilderLayer = 12;

// Whether a drawn bonus kind k with the draw r in 0..999 is kept; NextLevel is kept as MachineGun.
bool Accepts(int k, int r) {
    switch (k) {
        case BonusKind::Missile:
        case BonusKind::MachineGun:
        case BonusKind::Gun:
        case BonusKind::Bomber:
        case BonusKind::Wave:
            return r < 500;
        case BonusKind::TripleBall:
        case BonusKind::LargeBall:
            return r < 250;
        case BonusKind::ExtraLife:
            return r < 100;
        case BonusKind::SmallBall:
        case BonusKind::NarrowerPaddle:
        case BonusKind::SpeedDown:
        case BonusKind::ColdBall:
        case BonusKind::CurveBall:
        case BonusKind::DoubleBalls:
        case BonusKind::Battery:
            return false;
        default:
            return true;
    }
}

}  // namespace

namespace shots {

int DrawBuilderBonus() {
    const std::uint32_t clock = os::Milliseconds();
    SeedOnce seeds;
    seeds.Seed(clock);
    for (std::uint32_t attempt = 2;; ++attempt) {
        const int k = os::Rand() % kBonusKindCount;
        const int r = os::Rand() % 1000;
        if (Accepts(k, r)) {
            return k == BonusKind::NextLevel ? static_cast<int>(BonusKind::MachineGun) : k;
        }
        // Each try reseeds with the clock times the try; seeds that repeat (a clock at 0 or 2^31) would
        // draw the same rejected pairs forever, so a seed already used lets the generator go on.
        seeds.Seed(clock * attempt);
    }
}

bool AddBuilderBlock(float x, float y) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    const int column = static_cast<int>((x + frame.half_width - frame.margin) / 12.0f);
    const int row = static_cast<int>((frame.half_height - y - frame.margin) / 6.0f);
    // The block covers its column, two rows and two layers; cells off the grid do not count.
    const OccupancyGrid& grid = SharedGrid();
    for (int j = 0; j < 2; ++j) {
        for (int l = 0; l < 2; ++l) {
            if (grid.Get(column, row + j, kBuilderLayer + l) != 0) {
                return false;
            }
        }
    }
    Block* block = g_playField.AddBlock(0.0f, 0.0f, 0.0f);
    if (block == nullptr) {
        return false;
    }
    Block& b = *block;
    b.cell = {static_cast<float>(column), static_cast<float>(row), static_cast<float>(kBuilderLayer)};
    b.type = 237;
    b.shape = 83;
    b.colour = 0xFFFFFFFFu;
    b.texture_word = 0;
    b.pulse_scale = 0.25f;
    b.fall_speed = 18.0f;
    b.fade = 1.0f;
    for (gfx::Material& material : b.multi_materials) {
        material.diffuse.a = 1.0f;
        material.ambient.a = 1.0f;
    }
    b.bounce_dir = {0.0f, 0.0f, -1.0f};
    b.texture_cell_x = 4;
    b.texture_cell_y = 7;
    b.bounce_count = 3;
    b.bounces_left = -2;
    b.bounce_height = 0.0f;
    b.yaw = b.pitch = b.roll = 0.0f;
    b.half_extents = {6.0f, 6.0f, 6.0f};
    b.SetColour(b.colour);
    b.position = CellCentre(b.cell.x, b.cell.y, b.cell.z);
    // Added to, not set: the removal takes away what was added and every cell balances.
    AddToBlockCells(b, OccupancyGrid::kBlockValue);
    b.bonus = DrawBuilderBonus();
    InvalidateBlocks();
    return true;
}

}  // namespace shots

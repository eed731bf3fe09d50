// One capsule: the model of its shown kind, in groups of subsets that each get their own world matrix,
// drawn with the manager's materials and cells of the 8 x 8 atlas bt_1.
#include "engine/graphics2d.h"
#include "platform/gfx/math.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "state/camera.h"

namespace {

using gfx::kPi;

using gfx::Matrix;

// The one-letter helpers keep the chains in DrawCapsule short. A chain applies from left to right:
// in S * P * O the model is scaled, then turned, then moved, so an offset is not scaled or turned
// by what stands before it.
Matrix S(float x, float y, float z) {
    return gfx::Scaling(x, y, z);
}
Matrix S(float s) {
    return gfx::Scaling(s);
}
Matrix O(float x, float y, float z) {
    return gfx::Translation(x, y, z);
}
Matrix YPR(float yaw, float pitch, float roll) {
    return gfx::YawPitchRoll(yaw, pitch, roll);
}
// Y, P and L turn by the yaw, pitch or roll angle alone.
Matrix Y(float a) {
    return YPR(a, 0.0f, 0.0f);
}
Matrix P(float a) {
    return YPR(0.0f, a, 0.0f);
}
Matrix L(float a) {
    return YPR(0.0f, 0.0f, a);
}

// Sets the world matrix of each group and draws its parts.
class Painter {
public:
    // A placed capsule ignores the scene rotation and takes a fixed pitch of 0.31 pi (about 56
    // degrees) instead; any other capsule turns with the scene and has no common tilt. These
    // matrices are worked out once and shared by all groups of the capsule.
    Painter(gfx::Device* device, BonusManager& manager, const BonusCapsule& capsule, const Matrix& scene)
        : device_(device), manager_(manager), model_(BonusModelOf(capsule.shown_kind)) {
        const bool placed = capsule.state == CapsuleState::Placed;
        rotation_ = placed ? Matrix::Identity() : scene;
        tilt_ = placed ? P(0.31f * kPi) : Matrix::Identity();
        // The hop moves the model towards negative z.
        hop_ = O(0.0f, 0.0f, -capsule.hop);
        place_ = O(capsule.position.x, capsule.position.y, capsule.position.z);
    }

    // The chain, then the hop, the common tilt, the place and the scene rotation.
    void Group(const Matrix& chain) { World(chain * hop_ * tilt_ * place_ * rotation_); }
    // For the kinds that tilt themselves: the chain already holds the tilt.
    void OwnTiltGroup(const Matrix& chain) { World(chain * hop_ * place_ * rotation_); }

    // Binds bt_1 and chooses a cell. Cell alone only changes the texture transform, so it relies
    // on bt_1 being bound already.
    void Atlas(int column, int row) {
        device_->SetTexture(0, g_graphics2D.bt_1);
        Cell(column, row);
    }
    // One cell of the 8 x 8 atlas spans 1/8 = 0.125 of the texture each way.
    void Cell(int column, int row) { g_graphics2D.SetTextureScaleOffset(0.125f, column, row); }
    // Scale 1 undoes the cell transform so that the texture is used in full; going back to the
    // atlas afterwards takes Atlas, not Cell.
    void Whole(gfx::Texture* texture) {
        device_->SetTexture(0, texture);
        g_graphics2D.SetTextureScaleOffset(1.0f, 0, 0);
    }
    // Draws with whatever world matrix, texture and cell were set last, so Group and Atlas must
    // come before it. The subset belongs to the model, the material to the manager's table.
    void Part(int subset, int material) {
        device_->SetMaterial(&manager_.materials[material]);
        manager_.models->DrawSubset(model_, static_cast<std::uint32_t>(subset));
    }
    void Parts(std::initializer_list<int> subsets, int material) {
        for (int subset : subsets) {
            Part(subset, material);
        }
    }
    // Lets an OwnTiltGroup chain put the common tilt at a place of its own choosing.
    const Matrix& Tilt() const { return tilt_; }

private:
    void World(const Matrix& world) { device_->SetTransform(gfx::TS_WORLD, &world); }

    gfx::Device* device_;
    BonusManager& manager_;
    int model_;
    Matrix rotation_, tilt_, hop_, place_;
};

}  // namespace

// Draws one capsule from its current animation values without changing it. A kind past the
// catalogue is skipped, since it has no model.
void BonusManager::DrawCapsule(gfx::Device* device, const BonusCapsule& capsule, const gfx::Matrix& scene) {
    if (device == nullptr || models == nullptr || capsule.shown_kind >= kBonusKindCount) {
        return;
    }
    Painter d(device, *this, capsule, scene);
    // The capsule's scale goes into each group, so all groups of a model grow together.
    const float s = capsule.scale;
    const float r = capsule.spin;
    const float w = capsule.wobble;
    const float a = capsule.swing;
    const float p = capsule.pulse;
    // Only the legend's placed capsules stand still; they take the kinds' own tilts.
    const bool still = capsule.fall_speed == 0.0f;
    // Each Group holds for the parts after it until the next Group. Texture and cell carry over
    // from one group to the next, which is why many second groups set neither. Subset numbers
    // follow the model that BonusModelOf picks for the kind.
    switch (capsule.shown_kind) {
        case BonusKind::Missile:
            // The body rocks with the wobble while it spins.
            d.Group(S(s) * YPR(w, -kPi / 2, 0) * L(-r));
            d.Atlas(0, 1);
            d.Parts({0, 2, 7}, 1);
            d.Part(1, 13);
            d.Part(5, 3);
            d.Part(6, 2);
            d.Part(8, 5);
            d.Part(9, 10);
            d.Part(10, 15);
            d.Parts({11, 12}, 3);
            // Subsets 3 and 4 spin along with the body but leave out the wobble, so they do not
            // rock.
            d.Group(S(s) * P(-kPi / 2) * L(-r) * O(0, 0, 1));
            d.Part(3, 14);
            d.Part(4, 12);
            break;
        case BonusKind::TripleBall:
            // Built like the missile, with the spin reversed.
            d.Group(S(s) * YPR(w, -kPi / 2, 0) * L(r));
            d.Atlas(0, 1);
            d.Parts({0, 2, 8}, 1);
            d.Part(1, 13);
            d.Part(3, 4);
            d.Part(6, 3);
            d.Part(7, 2);
            d.Part(9, 5);
            d.Parts({10, 12, 14}, 15);
            d.Part(11, 4);
            d.Part(13, 10);
            d.Part(15, 3);
            d.Group(S(s) * P(-kPi / 2) * L(r) * O(0, 0, 1));
            d.Part(4, 14);
            d.Part(5, 12);
            break;
        case BonusKind::Magnet:
            d.Group(S(s) * L(1.5f * r) * O(0, 0, -3.5f));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Part(1, 3);
            d.Part(2, 4);
            d.Part(3, 1);
            d.Part(6, 9);
            // Subsets 4 and 5 turn against the rest at the same rate.
            d.Group(S(s) * L(-1.5f * r) * O(0, 0, -3.5f));
            d.Part(4, 3);
            d.Part(5, 4);
            break;
        case BonusKind::FireBall:
            // The y scale is smaller than the other two, which flattens the model a little.
            d.Group(S(0.75f * s, 0.6f * s, 0.75f * s) * YPR(1.5f * w, -kPi / 2, 0) * L(1.5f * r - kPi / 2) *
                    O(0, 0, -2.1f));
            d.Atlas(0, 1);
            d.Part(0, 3);
            d.Part(1, 1);
            d.Part(2, 9);
            // Only subset 3 uses another cell; bt_1 stays bound.
            d.Cell(1, 7);
            d.Part(3, 15);
            break;
        case BonusKind::MachineGun:
            // No spin in this group: subsets 0 and 1 stand still while the second group turns.
            d.Group(S(s) * P(-kPi / 2) * O(0, 0, 2.25f));
            d.Atlas(0, 1);
            d.Part(0, 10);
            d.Part(1, 15);
            d.Group(S(0.85f * s) * P(-kPi / 2) * L(-r) * O(0, 0, 1.75f));
            d.Part(2, 1);
            d.Part(3, 9);
            d.Part(4, 15);
            d.Part(5, 3);
            d.Part(6, 5);
            break;
        case BonusKind::Gun:
            d.Group(S(0.85f * s, s, 0.85f * s) * P(-kPi / 2) * L(kPi / 2) * O(0, 0, 2.25f));
            d.Atlas(0, 1);
            d.Part(0, 14);
            d.Part(1, 10);
            d.Part(2, 15);
            // The same resting roll as the first group, plus six times the wobble, so these parts
            // swing about the fixed body.
            d.Group(S(0.85f * s, s, 0.85f * s) * P(-kPi / 2) * L(6.0f * w + kPi / 2) * O(0, 0, 2.25f));
            d.Parts({3, 4}, 9);
            d.Part(5, 3);
            break;
        case BonusKind::SmallBall:
            // Only the middle parts pulse; the two side parts below keep a steady size.
            d.Group(S(0.9f * p * s) * P(-r) * O(0, 0, -2));
            d.Atlas(0, 0);
            d.Part(2, 1);
            d.Part(3, 4);
            d.Part(4, 15);
            // The two side parts mirror each other: at swing 0 they sit at x = -0.75 and 0.75, and
            // at swing 0.75 they meet in the middle.
            d.Group(S(0.75f * s) * P(-r) * O(a - 0.75f, 0, -2));
            d.Part(0, 3);
            d.Group(S(0.75f * s) * P(-r) * O(0.75f - a, 0, -2));
            d.Part(1, 3);
            break;
        case BonusKind::LargeBall:
            d.Group(S(0.935f * s) * O(0, 0, -1.5f));
            d.Atlas(0, 0);
            d.Part(0, 1);
            d.Part(1, 10);
            d.Part(4, 3);
            // The first group stays still and only subsets 2 and 3 turn.
            d.Group(S(s) * L(-1.5f * r) * O(0, 0, -1.5f));
            d.Part(2, 4);
            d.Part(3, 15);
            break;
        case BonusKind::WiderPaddle:
            // The two halves slide apart by the swing, one to +a and the other to -a; at 0 they
            // share one centre.
            d.Group(S(0.85f * s, s, s) * P(-kPi / 2) * P(-r) * O(a, 0, -2));
            d.Atlas(0, 0);
            d.Part(0, 1);
            d.Part(1, 10);
            d.Part(4, 4);
            d.Group(S(0.85f * s, s, s) * P(-kPi / 2) * P(-r) * O(-a, 0, -2));
            d.Part(3, 1);
            d.Part(2, 10);
            d.Part(5, 4);
            break;
        case BonusKind::NarrowerPaddle: {
            // The turn is shared by all three groups so that the middle and the ends stay aligned;
            // only the offsets differ.
            const Matrix turn = S(0.8f * s, s, s) * P(-kPi / 2) * P(r);
            d.Group(turn * O(0, 0, -2));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Part(1, 4);
            // The ends start at x = -1.5 and 1.5 and move inwards as the swing grows: at 0.5 they
            // are at -1 and 1.
            d.Group(turn * O(a - 1.5f, 0, -2));
            d.Part(2, 3);
            d.Part(3, 1);
            d.Group(turn * O(1.5f - a, 0, -2));
            d.Part(4, 3);
            d.Part(5, 1);
            break;
        }
        case BonusKind::SpeedUp:
            // The model is drawn twice, at x = -2.1 and 2.1, with the wobble pitching the copies
            // in opposite ways. The roll comes after the offset, so the pair circles a common
            // centre instead of each copy spinning in place.
            d.Group(S(0.9f * s) * P(5.0f * w - kPi / 2) * O(-2.1f, 0, -3) * L(1.1f * r - kPi / 4));
            d.Atlas(3, 7);
            d.Part(3, 15);
            d.Cell(0, 0);
            d.Part(0, 0);
            d.Part(1, 3);
            d.Part(2, 14);
            d.Group(S(0.9f * s) * P(-kPi / 2 - 5.0f * w) * O(2.1f, 0, -3) * L(1.1f * r - kPi / 4));
            // The first copy left cell (0, 0) selected, so subset 3 needs its own cell again.
            d.Cell(3, 7);
            d.Part(3, 15);
            d.Cell(0, 0);
            d.Part(0, 0);
            d.Part(1, 3);
            d.Part(2, 14);
            break;
        case BonusKind::SpeedDown:
            // The roll runs from half a turn backwards with the spin, while twice the wobble rocks
            // the pitch.
            d.Group(S(0.85f * s, 0.85f * s, 0.95f * s) * P(2.0f * w - kPi / 2) * L(kPi - r) *
                    O(0, 0, -2.75f));
            d.Atlas(2, 7);
            d.Part(0, 12);
            d.Cell(0, 0);
            d.Part(1, 10);
            d.Parts({2, 3}, 1);
            break;
        case BonusKind::Bomber:
            d.Group(S(0.24f * s, 0.24f * s, 0.28f * s) * Y(2.0f * w) * O(0, 0, -0.25f));
            // Four subsets use the airplane texture in full; Atlas then binds bt_1 again for the
            // remaining three.
            d.Whole(g_graphics2D.airplane);
            d.Parts({0, 1, 3, 4}, 15);
            d.Atlas(1, 0);
            d.Part(2, 5);
            d.Part(5, 3);
            d.Part(6, 1);
            break;
        case BonusKind::ExtraLife:
            // Two pitches in a row add up, here to -pi/2 - 2r: the model tumbles about a single
            // axis.
            d.Group(S(0.9f * s, s, s) * P(-kPi / 2) * P(-2.0f * r) * O(0, 0, -0.75f));
            d.Atlas(0, 0);
            d.Part(0, 9);
            d.Part(1, 1);
            d.Part(2, 4);
            d.Part(3, 3);
            break;
        case BonusKind::Wave:
            // The same tumble as the extra life, moved further along negative z.
            d.Group(S(0.9f * s, s, s) * P(-kPi / 2) * P(-2.0f * r) * O(0, 0, -3));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Part(1, 1);
            d.Part(2, 4);
            d.Part(3, 3);
            d.Part(4, 9);
            d.Part(5, 5);
            break;
        case BonusKind::LaserTowers:
            d.Group(S(1.25f * s) * P(-kPi / 2) * L(2.0f * r) * O(0, 0, -0.75f));
            d.Atlas(0, 0);
            d.Part(0, 3);
            d.Part(1, 1);
            d.Part(2, 9);
            // The second group turns the other way and slower, at 0.75 of the spin against 2.
            d.Group(S(1.25f * s) * P(-kPi / 2) * L(-0.75f * r) * O(0, 0, -0.75f));
            d.Part(3, 4);
            d.Part(4, 15);
            d.Part(5, 10);
            break;
        case BonusKind::Random: {
            d.Group(S(0.65f * s) * L(0.75f * r) * O(0, 0, -1.75f));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Part(1, 1);
            d.Part(2, 3);
            // The pulse may not shrink subset 3 below 0.55: a pulse of 1 gives 0.65, while 0.8
            // would give 0.52 and is raised to 0.55.
            const float f = 0.65f * p > 0.55f ? 0.65f * p : 0.55f;
            d.Group(S(f * s) * L(0.75f * r) * O(0, 0, -1.75f));
            d.Cell(0, 1);
            d.Part(3, 9);
            break;
        }
        case BonusKind::Mills:
            // Subset 0 gets an extra roll of four times the spin inside the turn that it shares
            // with the other subsets; both groups pulse alike.
            d.Group(S(1.05f * p * s) * YPR(0, -kPi / 2, -4.0f * r) * L(1.5f * r) * O(0, 0, -3));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Group(S(1.05f * p * s) * P(-kPi / 2) * L(1.5f * r) * O(0, 0, -3));
            d.Part(1, 1);
            d.Part(2, 4);
            d.Part(3, 3);
            break;
        case BonusKind::Score1000:
            // A still capsule takes a slight yaw instead of the common tilt. For a falling one
            // Tilt() is the identity, so only the tumble remains.
            d.OwnTiltGroup(S(s) * P(-2.0f * r) * (still ? Y(-kPi / 80) : d.Tilt()));
            d.Atlas(0, 1);
            d.Part(0, 10);
            d.Part(3, 3);
            d.Part(1, 15);
            d.Part(2, 4);
            d.Part(4, 1);
            break;
        case BonusKind::NextLevel:
            d.Group(S(0.9f * s, 0.65f * s, 0.9f * s) * YPR(w, -kPi / 2, 0) * L(-1.5f * r) * O(0, 0, -2.5f));
            d.Atlas(0, 0);
            d.Part(0, 1);
            d.Part(1, 0);
            d.Part(2, 9);
            break;
        case BonusKind::ColdBall:
            // Close to the fire ball, but it rolls the other way and has no wobble.
            d.Group(S(0.75f * s, 0.65f * s, 0.75f * s) * P(-kPi / 2) * L(-1.5f * r - kPi / 2) *
                    O(0, 0, -2.1f));
            d.Atlas(0, 1);
            d.Part(3, 7);
            d.Part(0, 1);
            d.Part(2, 8);
            d.Cell(0, 7);
            d.Part(1, 15);
            break;
        case BonusKind::CurveBall:
            // The lean of 0.075 pi (13.5 degrees) stands between two equal rolls: the first spins
            // the model on its own axis, the second carries the leaning axis round, as with a
            // spinning top.
            d.OwnTiltGroup(S(1.1f * s, 1.1f * s, s) * L(-1.5f * r) * Y(0.075f * kPi) * L(-1.5f * r) *
                           (still ? P(0.32f * kPi) : Matrix::Identity()) * O(0, 0, -2));
            d.Atlas(0, 0);
            d.Part(0, 3);
            d.Part(1, 4);
            d.Part(2, 1);
            d.Part(3, 10);
            break;
        case BonusKind::Shield:
            // Falling, the spinning model is pitched by a quarter turn; standing still it takes a
            // smaller pitch and a slight roll instead.
            d.OwnTiltGroup(S(0.8f * s, 0.8f * s, 0.75f * s) * Y(kPi / 2 - 1.5f * r) *
                           (still ? YPR(0, -0.18f * kPi, -kPi / 80) : P(-kPi / 2)) * O(0, 0, -2.25f));
            d.Atlas(0, 0);
            d.Part(0, 15);
            d.Part(1, 4);
            d.Part(2, 10);
            d.Part(3, 7);
            break;
        case BonusKind::Score2000:
        case BonusKind::Score3000:
            // The pitches add up to -0.1 pi - 2r. A still capsule gets no angle of its own here.
            d.OwnTiltGroup(S(0.85f * s, 0.85f * s, 0.8f * s) * P(0.4f * kPi - 2.0f * r) * P(-kPi / 2) *
                           O(0, 0, -1.5f));
            d.Atlas(0, 0);
            d.Part(0, 2);
            d.Cell(1, 0);
            d.Part(1, 1);
            // Both scores use the same drawing and differ only in the material of this subset;
            // their models differ through BonusModelOf.
            d.Part(2, capsule.shown_kind == BonusKind::Score2000 ? 3 : 4);
            break;
        case BonusKind::DoubleBalls:
            // The yaw spins the model before the pitch, so it goes on spinning about its own axis
            // in either pose.
            d.OwnTiltGroup(S(1.1f * s) * Y(-2.0f * r) *
                           (still ? YPR(0, -0.18f * kPi, kPi / 200) : P(-kPi / 2)) * O(0, 0, -3.5f));
            d.Atlas(1, 0);
            d.Part(0, 15);
            d.Part(1, 10);
            d.Part(2, 2);
            d.Part(3, 3);
            d.Part(4, 1);
            d.Part(5, 4);
            d.Part(6, 15);
            d.Part(7, 3);
            break;
        case BonusKind::ZigzagBall:
            d.OwnTiltGroup(S(0.725f * s) * Y(1.75f * r) *
                           (still ? YPR(0, -0.18f * kPi, kPi / 80) : P(-kPi / 2)) * O(0, 0, -3));
            d.Atlas(1, 0);
            d.Part(0, 15);
            d.Part(1, 4);
            d.Part(2, 3);
            break;
        case BonusKind::IonCannon:
            // The first pitch leans the model by 27 degrees from the axis it then rolls about. A
            // still capsule has that axis pitched by 0.45 pi as well.
            d.OwnTiltGroup(S(0.9f * s) * P(-0.15f * kPi) * YPR(0, still ? 0.45f * kPi : 0.0f, 1.5f * r) *
                           O(0, 0, -2.5f));
            d.Atlas(1, 0);
            d.Part(0, 4);
            d.Part(1, 15);
            d.Part(2, 3);
            d.Part(3, 10);
            d.Part(4, 4);
            d.Part(5, 15);
            break;
        case BonusKind::Battery:
            d.OwnTiltGroup(S(0.85f * s) * L(1.5f * r) *
                           (still ? YPR(0, 0.3f * kPi, kPi / 80) : Matrix::Identity()) * O(0, 0, -0.5f));
            d.Atlas(1, 0);
            // The subsets come in two sets of three, 0 to 2 and 3 to 5, and matching ones share a
            // material.
            d.Parts({0, 3}, 3);
            d.Parts({1, 4}, 4);
            d.Parts({2, 5}, 15);
            break;
        default:
            break;
    }
}

namespace {

// Sets the states that DrawCapsule relies on but does not set itself, so it must come before the
// first capsule.
void BeginCapsules(gfx::Device* device) {
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_ONE);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVDESTALPHA);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_ANISOTROPIC);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_ANISOTROPIC);
    // The world matrices scale the models and their normals with them; without normalizing, the
    // lighting would change with the capsule's size.
    device->SetRenderState(gfx::RS_NORMALIZENORMALS, 1);
    // Colour is the texture times the lit material; alpha comes from the material alone.
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAARG1, gfx::TA_DIFFUSE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_SELECTARG1);
    // The atlas cells are texture transforms: without this they would not apply.
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_COUNT2);
}

// Only the texture transform and specular light are switched off again. Culling, filters and the
// stage operations stay as BeginCapsules left them.
void EndCapsules(gfx::Device* device) {
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
}

}  // namespace

void BonusManager::Draw(gfx::Device* device) {
    if (device == nullptr || capsules == nullptr) {
        return;
    }
    BeginCapsules(device);
    // The camera rotation is the same for all capsules of a frame, so it is fetched once.
    const Matrix scene = CameraRotation();
    for (ListNode<BonusCapsule>* node = capsules->head; node != nullptr; node = node->next) {
        DrawCapsule(device, *node->value, scene);
        device->SetTexture(0, nullptr);
    }
    EndCapsules(device);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
}

// Draws the list's capsules of one kind at a given spot. The position and scale are written into
// the capsule and stay there after the call. If several have the kind, they all land on the same
// spot.
void BonusManager::DrawKindAt(gfx::Device* device, float x, float y, float z, std::int32_t kind,
                              float scale) {
    if (device == nullptr || capsules == nullptr) {
        return;
    }
    BeginCapsules(device);
    for (ListNode<BonusCapsule>* node = capsules->head; node != nullptr; node = node->next) {
        BonusCapsule& c = *node->value;
        if (c.kind == kind) {
            c.position = gfx::Vec3(x, y, z);
            c.scale = scale;
            // No scene rotation is passed: the spot is meant as given, whatever the camera does.
            DrawCapsule(device, c, Matrix::Identity());
            device->SetTexture(0, nullptr);
        }
    }
    EndCapsules(device);
}

/*
 * Throws bursts of splinters out from a point, then moves, shrinks and draws them until they are
 * gone. Spawn copies each piece's look from a table by burst kind, gives it a random flat
 * direction and links the burst into the list. Update advances the bursts once per step and
 * afterwards unlinks those whose alive has become 0, so Draw meets only bursts that are still
 * running. The list pointer is null after a failed allocation or after Release, and the methods
 * test it before they use it.
 */
#include "play/gameplay/debris.h"

#include <cmath>
#include <new>

#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/point_sprite_system.h"
#include "play/world/field_drawing.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/camera.h"

DebrisManager g_debris;

namespace {

// model is an offset from kFirstSplinterModel, so 3 draws mesh 28 of the machine's collection.
struct PieceLook {
    int model;
    float speed, spin, bounce_speed, size;
};

// Per kind: pieces 0-1, 2-3, 4 and 5. Kind 5 has four pieces only.
constexpr PieceLook kLooks[7][4] = {
    {{3, 0.1f, -2, 30, 3.0f}, {2, 0.15f, -12, 20, 2.75f}, {0, 0.2f, -4, 10, 3.5f}, {2, 0.12f, -8, 50, 3.0f}},
    {{3, 0.12f, -2, 30, 4.0f},
     {2, 0.18f, -12, 20, 3.5f},
     {0, 0.23f, -4, 10, 4.25f},
     {2, 0.15f, -8, 50, 3.75f}},
    {{3, 0.17f, -6, 30, 1.5f},
     {2, 0.22f, -16, 20, 1.0f},
     {0, 0.28f, -8, 10, 1.75f},
     {2, 0.2f, -12, 50, 1.25f}},
    {{3, 0.17f, -6, 30, 2.5f},
     {2, 0.22f, -16, 20, 2.0f},
     {0, 0.28f, -8, 10, 2.75f},
     {2, 0.2f, -12, 50, 2.25f}},
    {{3, 0.1f, -10, 40, 2.75f},
     {2, 0.27f, -20, 45, 2.25f},
     {0, 0.33f, -12, 35, 3.0f},
     {2, 0.25f, -16, 60, 2.5f}},
    {{3, 0.1f, -10, 40, 1.0f}, {1, 0.1f, -20, 45, 1.0f}, {}, {}},
    {{3, 0.3f, -10, 40, 0.5f}, {1, 0.3f, -20, 45, 0.5f}, {1, 0.3f, -20, 45, 0.5f}, {1, 0.3f, -20, 45, 0.5f}},
};

// Pieces 4 and 5 give columns 2 and 3. A piece 6 would give column 4, past the end of the row, so
// piece_count must not exceed 6 while this mapping stands. The kind must already be within 0..6,
// which Spawn ensures.
const PieceLook& LookOf(int kind, int piece) {
    const int column = piece < 2 ? 0 : piece < 4 ? 1 : piece - 2;
    return kLooks[kind][column];
}

void DrawPiece(gfx::Device* device, const DebrisPiece& piece, const gfx::Matrix& camera) {
    gfx::Matrix scaling;
    gfx::Matrix rotation;
    gfx::Matrix translation;
    // size is the fixed size of the look and scale the share of it that is left, so a 3.0 piece
    // halfway through its life is drawn at 1.5.
    const float s = piece.size * piece.scale;
    gfx::MatrixScaling(&scaling, s, s, s);
    gfx::MatrixRotationAxis(&rotation, &piece.axis, piece.age * piece.spin);
    // The angle comes from the age and is not accumulated: a spin of -12 at age 0.5 gives -6
    // radians.
    gfx::MatrixTranslation(&translation, piece.position.x, piece.position.y,
                           piece.position.z - piece.bounce_height);
    // The piece is scaled and turned about its own centre before it is moved. With the translation
    // ahead of the rotation it would swing round the origin of the field instead of tumbling in
    // place.
    const gfx::Matrix world = scaling * rotation * translation * camera;
    device->SetTransform(gfx::TS_WORLD, &world);
    if (g_machine.models != nullptr) {
        g_machine.models->DrawSubset(DebrisManager::kFirstSplinterModel + piece.model, 0);
    }
}

}  // namespace

DebrisManager::DebrisManager() : bursts(new (std::nothrow) LinkedList<DebrisBurst>) {}

DebrisManager::~DebrisManager() {
    delete bursts;
}

bool DebrisManager::Spawn(gfx::Device* /*device*/, const gfx::Vec3& position, std::uint32_t colour,
                          std::int32_t cell_x, std::int32_t cell_y, std::int32_t file, std::int32_t kind) {
    // Tested before the burst is allocated, so this early return has nothing to free.
    if (bursts == nullptr) {
        return false;
    }
    auto* burst = new (std::nothrow) DebrisBurst;
    if (burst == nullptr) {
        return false;
    }
    // Every caller passes 0..6; anything else would index past the table.
    if (kind < 0 || kind > 6) {
        kind = 0;
    }
    burst->origin = position;
    burst->colour = colour;
    burst->texture_cell_x = cell_x;
    burst->texture_cell_y = cell_y;
    burst->texture_file = file;
    burst->kind = kind;
    burst->piece_count = kind == 5 ? 4 : 6;
    Machine::MakeMaterialSpecular(burst->material, colour, 0.2f);
    for (int i = 0; i < burst->piece_count; ++i) {
        DebrisPiece& piece = burst->pieces[i];
        const PieceLook& look = LookOf(kind, i);
        piece.position = position;
        piece.model = look.model;
        piece.speed = look.speed;
        piece.spin = look.spin;
        piece.bounce_speed = look.bounce_speed;
        piece.size = look.size;
        const auto u = static_cast<std::uint32_t>(i);
        // The factors for pieces 0 to 5 are 3, 14, 33, 60, 95 and 138. The loop usually ends
        // within one millisecond, and with the clock alone as the seed all the pieces would fly
        // the same way.
        os::Srand(os::Milliseconds() * (u + 1) * (4 * u + 3));
        // The angle is in radians and reaches about 55 full turns, so the draws spread round the
        // whole circle.
        const float a = static_cast<float>(os::Rand()) / 32767.0f * 348.716796875f;
        gfx::Vec3 d(std::cos(a), std::sin(a), 0.0f);
        gfx::Vec3Normalize(&piece.direction, &d);
        // The direction turned by 90 degrees in the plane: (1, 0, 0) gives (0, 1, 0). Spinning
        // about it makes the piece roll along its path.
        piece.axis = gfx::Vec3(-piece.direction.y, piece.direction.x, 0.0f);
    }
    bursts->Append(burst);
    return true;
}

void DebrisManager::Update(gfx::Device* /*device*/, float dt) {
    if (bursts == nullptr) {
        return;
    }
    for (ListNode<DebrisBurst>* node = bursts->head; node != nullptr; node = node->next) {
        DebrisBurst& burst = *node->value;
        // Alpha alone would last 2 s. The pieces normally shrink away first, after about 1 s or
        // 0.5 s for kind 5, so a burst ends at an alpha near 0.5 or 0.75.
        burst.alpha -= 0.5f * dt;
        if (burst.alpha <= 0.0f) {
            burst.alive = 0;
            continue;
        }
        for (int i = 0; i < burst.piece_count; ++i) {
            DebrisPiece& piece = burst.pieces[i];
            // A fixed distance per step, whatever the step's length.
            piece.position += piece.direction * piece.speed;
            piece.age += dt;
            if (piece.scale > 0.0f) {
                // All pieces of a burst start at scale 1 and shrink at the same rate, so they run
                // out in the same step and clearing alive does not cut another piece short.
                piece.scale -= burst.kind == 5 ? 2.0f * dt : dt;
                if (piece.scale < 0.0f) {
                    piece.scale = 0.0f;
                    burst.alive = 0;
                    continue;
                }
            }
            burst.material.diffuse.a = burst.alpha;
            burst.material.ambient.a = burst.alpha;
            Graphics2D::MoveBouncing(piece.bounce_speed, piece.bounce_count, piece.bounces_left,
                                     piece.bounce_dir, 0.0f, 0.0f, 1.0f, 2.0f, piece.bounce_height, dt);
        }
    }
    ListNode<DebrisBurst>* node = bursts->head;
    while (node != nullptr) {
        // The successor is read first because the node must not be touched after Remove.
        ListNode<DebrisBurst>* next = node->next;
        if (node->value->alive == 0) {
            bursts->Remove(node);
        }
        node = next;
    }
}

bool DebrisManager::Draw(gfx::Device* device) {
    if (device == nullptr || bursts == nullptr) {
        return false;
    }
    // Splinters are drawn as the blocks they came from.
    SetBlockDrawStates(device);

    const gfx::Matrix camera = CameraRotation();
    TextureKey key{-1, -1, 0};
    for (ListNode<DebrisBurst>* node = bursts->head; node != nullptr; node = node->next) {
        const DebrisBurst& burst = *node->value;
        device->SetMaterial(&burst.material);
        SetBlockTexture(device, key, burst.texture_cell_x, burst.texture_cell_y, burst.texture_file,
                        g_playField.texture_matrix);
        for (int i = 0; i < burst.piece_count; ++i) {
            DrawPiece(device, burst.pieces[i], camera);
        }
    }

    // Leaves stage 0 without a texture or texture transform, and specular and blending off, so the
    // next thing drawn does not inherit the splinters' look.
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetTexture(0, nullptr);
    return true;
}

bool DebrisManager::Clear() {
    if (bursts != nullptr) {
        bursts->Clear();
    }
    return true;
}

// The null pointer makes Spawn, Update and Draw return early from here on. A second Release does
// no harm, since deleting null does nothing.
bool DebrisManager::Release() {
    Clear();
    delete bursts;
    bursts = nullptr;
    return true;
}

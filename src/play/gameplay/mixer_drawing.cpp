// The mixers as the scene shows them: each part of a kind's model spins, slides or breathes in one of
// the set's four colours, and a game mixer bobs toward the viewer.
#include <cstdint>

#include "engine/texture_matrix.h"
#include "play/gameplay/mixer.h"
#include "play/world/field_drawing.h"
#include "state/camera.h"

namespace {

enum : std::int8_t { kBlue = 0, kRed = 1, kYellow = 2, kGreen = 3, kKeep = -1 };

// How one part moves: optionally scaled by the scale pulse, then slid along x or z by the shift pulse,
// then turned about z by one of the spin angles.
struct PartLook {
    std::int8_t material;  // kKeep: the material the previous part left
    std::int8_t spin;      // angle 1..3, negative to turn the other way; 0 keeps the previous transform
    bool scaled = false;
    char shift_axis = 0;  // 'x', 'z' or none
    std::int8_t shift = 0;
};

constexpr PartLook kKeepBoth{kKeep, 0};

constexpr PartLook kLooks[Mixer::kKinds][10] = {
    {{kBlue, 1}, {kRed, 0}, {kYellow, 0}, {kGreen, -1}},
    {{kYellow, 3, false, 'x', 1}, {kKeep, 3, false, 'x', -1}, {kRed, -2}, {kBlue, 3}},
    {{kBlue, 1},
     {kGreen, 1},
     {kYellow, 1},
     {kYellow, -2},
     {kRed, -2},
     kKeepBoth,
     kKeepBoth,
     kKeepBoth,
     kKeepBoth,
     kKeepBoth},
    {{kYellow, 2, true}, {kRed, 0}},
    {{kGreen, -2, true, 'z', 1}, {kRed, -2, true, 'z', -1}, {kBlue, -2, true}},
    {{kYellow, 2, true}, {kRed, -2, false, 'z', 1}, {kBlue, -2}},
};

gfx::Matrix PartTransform(const Mixer& m, const PartLook& look) {
    const float angles[3] = {m.angles.x, m.angles.y, m.angles.z};
    const float turn = look.spin > 0 ? angles[look.spin - 1] : -angles[-look.spin - 1];
    gfx::Matrix part = gfx::Matrix::Identity();
    if (look.scaled) {
        part = gfx::Scaling(m.scale_pulse);
    }
    const float shift = static_cast<float>(look.shift) * m.shift_pulse;
    if (look.shift_axis == 'x') {
        part = part * gfx::Translation(shift, 0.0f, 0.0f);
    } else if (look.shift_axis == 'z') {
        part = part * gfx::Translation(0.0f, 0.0f, shift);
    }
    return part * gfx::RotationZ(turn);
}

}  // namespace

void MixerSet::DrawMixer(gfx::Device* device, const Mixer& mixer, int part, const gfx::Matrix& placement,
                         gfx::Matrix& transform) {
    const PartLook& look = kLooks[mixer.kind][part];
    if (look.material != kKeep) {
        device->SetMaterial(&materials[look.material]);
    }
    if (look.spin != 0) {
        transform = PartTransform(mixer, look) * placement;
    }
    device->SetTransform(gfx::TS_WORLD, &transform);
}

void MixerSet::Draw(gfx::Device* device) {
    if (device == nullptr) {
        return;
    }
    const gfx::Matrix camera = CameraRotation();
    // The blocks' states and atlas; its top-left cell gives the parts their sheen, filtered and mirrored
    // at its edges as the sky, drawn just before the mixers in the game's order, leaves the sampler.
    SetBlockDrawStates(device);
    SetTextureScaleOffset(device, 0.125f, 0, 0);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSU, gfx::TADDRESS_MIRROR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSV, gfx::TADDRESS_MIRROR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSW, gfx::TADDRESS_MIRROR);

    for (ListNode<Mixer>* node = mixers.head; node != nullptr; node = node->next) {
        const Mixer& m = *node->value;
        const float z = m.placed != 0 ? m.position.z : m.position.z - m.bob_pulse;
        const gfx::Matrix placement = gfx::Translation(m.position.x, m.position.y, z) * camera;
        gfx::Matrix transform = placement;
        for (int part = 0; part < m.parts; ++part) {
            DrawMixer(device, m, part, placement, transform);
            meshes.DrawSubset(m.kind, static_cast<std::uint32_t>(part));
        }
    }

    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetTexture(0, nullptr);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
}

// The per-pass animation of a block as it is drawn.
#include "play/world/play_field.h"
#include "state/app_state.h"

void PlayField::AnimateBlock(Block& block, std::int32_t pass, gfx::Matrix& matrix, float dt) {
    const GameState state = g_app.state;
    // Explosive blocks pulse in play; the editor pulses its two explosive types. Once per drawn pass.
    if ((state == GameState::Playing && block.IsExplosive()) ||
        (state == GameState::Editor && (block.type == 61 || block.type == 62))) {
        block.pulse_scale += dt * block.anim_speed * 0.075f;
        if (block.pulse_scale > 1.0f) {
            block.pulse_scale = 1.0f;
            block.anim_speed = -block.anim_speed;
        } else if (block.pulse_scale < 0.75f) {
            block.pulse_scale = 0.75f;
            block.anim_speed = -block.anim_speed;
        }
    }
    if (block.type == 15) {
        // The two halves of a swinging block move apart in depth.
        if (pass == 0) {
            block.swing += dt * block.anim_speed * 0.5f;
            if (block.swing >= 0.5f) {
                block.swing = 0.5f;
                block.anim_speed = -block.anim_speed;
            } else if (block.swing <= -1.5f) {
                block.swing = -1.5f;
                block.anim_speed = -block.anim_speed;
            }
            gfx::MatrixTranslation(&matrix, 0.0f, 0.0f, block.swing);
        } else if (pass == 1) {
            gfx::MatrixTranslation(&matrix, 0.0f, 0.0f, -block.swing);
        }
        return;
    }
    // From the first cell's centre to the model's centre.
    const gfx::Vec3& h = block.half_extents;
    gfx::MatrixTranslation(&matrix, h.x - 6.0f, -(h.y - 3.0f), -(h.z - 3.0f));
}

// The interface oscillators and the bounce helpers: a value moves at its rate and turns at either limit.
#include "engine/graphics2d.h"

namespace {

// The one bounce rule: at a limit the value takes it and the direction flips.
void Clamp(float& value, float& direction, float low, float high) {
    // Both tests are strict, so a value exactly on a limit keeps its direction until a later step
    // crosses it. The overshoot is dropped, not reflected.
    if (value > high) {
        value = high;
        direction = -direction;
    }
    if (value < low) {
        value = low;
        direction = -direction;
    }
}

}  // namespace

void Graphics2D::UpdateOscillators(float dt) {
    // The step is subtracted, so a positive direction lowers the wobble, unlike the text values
    // below. The flip in Clamp works with either sign.
    wobble_a -= wobble_rate * wobble_a_dir * dt;
    Clamp(wobble_a, wobble_a_dir, wobble_min, wobble_max);
    wobble_b -= wobble_rate * wobble_b_dir * dt;
    Clamp(wobble_b, wobble_b_dir, wobble_min, wobble_max);

    text_scale += dt * text_scale_dir * text_scale_rate;
    Clamp(text_scale, text_scale_dir, 1.0f, text_scale_max);

    text_offset_x += dt * text_offset_x_rate * text_offset_x_dir;
    Clamp(text_offset_x, text_offset_x_dir, 0.0f, text_offset_x_max);
    text_offset_y += dt * text_offset_y_rate * text_offset_y_dir;
    Clamp(text_offset_y, text_offset_y_dir, 0.0f, text_offset_y_max);

    text_alpha += dt * text_alpha_rate * text_alpha_dir;
    Clamp(text_alpha, text_alpha_dir, text_alpha_min, 255.0f);

    const float pulse_step = dt * 2.0f * text_scale_rate;
    if (cursor_pulse_on) {
        cursor_pulse += pulse_step * cursor_pulse_dir;
        Clamp(cursor_pulse, cursor_pulse_dir, 1.0f, 1.1f);
    } else {
        // Switched off, the pulse shrinks to 1 whatever its direction was, and the direction is
        // reset so that the next pulse starts by growing.
        if (cursor_pulse > 1.0f) {
            cursor_pulse -= pulse_step;
        }
        if (cursor_pulse <= 1.0f) {
            cursor_pulse = 1.0f;
            cursor_pulse_dir = 1.0f;
        }
    }
}

void Graphics2D::BounceValue(float& direction, float low, float high, float speed, float& value, float dt) {
    value += speed * direction * dt;
    Clamp(value, direction, low, high);
}

void Graphics2D::BounceValueDecaying(int& bounces_left, float& direction, float low, float high, float speed,
                                     float& value, float dt) {
    if (bounces_left == 0) {
        return;
    }
    value += speed * direction * dt;
    // The ceiling falls with the square of the bounces left: with high at 2, three bounces give
    // 18, then 8, then 2. Only a touch of the low limit uses up a bounce, so the value comes to
    // rest at low.
    const auto ceiling = static_cast<float>(bounces_left * bounces_left) * high;
    if (value > ceiling) {
        value = ceiling;
        direction = -direction;
    }
    if (value < low) {
        value = low;
        direction = -direction;
        --bounces_left;
    }
}

void Graphics2D::MoveBouncing(float speed, int bounce_count, int& bounces_left, gfx::Vec3& direction,
                              float push_x, float push_y, float push_z, float push_strength, float& height,
                              float dt) {
    if (bounces_left <= 0 || bounce_count == 0) {
        return;  // no hops left, or none to scale them by
    }
    // Each landing slows the next hop: with 3 of 4 bounces left it runs at 0.75 of the speed.
    const float s = speed * static_cast<float>(bounces_left) / static_cast<float>(bounce_count);
    // Positive z means falling, since height loses s * dt * z. The push bends the direction until
    // z reaches 1.
    if (direction.z < 1.0f) {
        direction += gfx::Vec3(push_x, push_y, push_z) * (push_strength * dt);
        if (direction.z > 1.0f || direction.z < -1.0f) {
            gfx::Vec3Normalize(&direction, &direction);
        }
    }
    height -= s * dt * direction.z;
    if (height < 0.0f) {
        height = 0.0f;
        --bounces_left;
        // Turning z over at the ground makes the next steps raise the height again.
        direction.z = -direction.z;
        gfx::Vec3Normalize(&direction, &direction);
    }
}

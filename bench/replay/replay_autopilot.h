#pragma once
// The replay's pilot: serves a held ball and steers the machine so that the lowest falling ball meets it
// off centre, at the offset that sends the ball on toward the nearest block still needed to finish the
// level (straight or off a side wall).
#include <algorithm>
#include <cmath>

#include "platform/input/devices.h"
#include "play/world/ball_manager.h"
#include "play/world/block.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace replay {

class Autopilot {
public:
    // Gives this frame's input: a click to serve while a ball is held, and the mouse movement.
    void Drive(input::ScriptedMouse& mouse) {
        const Ball* lowest = nullptr;
        bool holding = false;
        for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
            const Ball& ball = *node->value;
            holding = holding || (ball.in_play && ball.held);
            if (ball.in_play && !ball.held && (lowest == nullptr || Falls(ball, *lowest))) {
                lowest = &ball;
            }
        }
        // A launch is a press: down on one frame, up on the next.
        if (holding && !button_down_) {
            mouse.Press(0);
            button_down_ = true;
        } else if (button_down_) {
            mouse.Release(0);
            button_down_ = false;
        }
        if (lowest == nullptr || g_machine.mouse_factor <= 0.0f) {
            return;
        }
        const float target = MachineTarget(*lowest);
        const float counts = (target - g_machine.position.x) / g_machine.mouse_factor;
        const int per_frame = static_cast<int>(counts / 2.0f);
        mouse.Move(per_frame > 40 ? 40 : (per_frame < -40 ? -40 : per_frame), 0);
    }

private:
    // The ball to play next: a falling one before a rising one, then the lower.
    static bool Falls(const Ball& a, const Ball& b) {
        const bool a_falls = a.direction.y < 0.0f;
        const bool b_falls = b.direction.y < 0.0f;
        if (a_falls != b_falls) {
            return a_falls;
        }
        return a.position.y < b.position.y;
    }

    // Where the ball crosses the height at which it touches the machine, off the side walls.
    static float ImpactX(const Ball& ball, float impact_y) {
        const float wall = g_playfieldFrame.half_width - ball.radius;
        if (ball.direction.y >= -0.05f || wall <= 0.0f) {
            return ball.position.x;  // still rising or nearly flat: stay under it
        }
        float x = ball.position.x + ball.direction.x * (impact_y - ball.position.y) / ball.direction.y;
        // Fold the straight path back into [-wall, wall].
        const float span = 4.0f * wall;
        x = std::fmod(x + wall, span);
        if (x < 0.0f) {
            x += span;
        }
        return x <= 2.0f * wall ? x - wall : 3.0f * wall - x;
    }

    static const Block* NearestNeededBlock(float x, float y) {
        const Block* nearest = nullptr;
        float best = 0.0f;
        for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
            const Block& block = *node->value;
            if (!block.NeededToComplete() || block.hits <= 0) {
                continue;
            }
            // The front layer first: the ball plays in it, the others fall into it.
            const float dx = block.position.x - x;
            const float dy = block.position.y - y;
            const float d = dx * dx + dy * dy + 1.0e4f * static_cast<float>(block.Layer());
            if (nearest == nullptr || d < best) {
                nearest = &block;
                best = d;
            }
        }
        return nearest;
    }

    // The machine's x at which the ball, meeting it, leaves toward the nearest needed block. A ball
    // leaves the machine away from a point 16 units below the machine's centre.
    static float MachineTarget(const Ball& ball) {
        const Machine& machine = g_machine;
        const float impact_y = machine.position.y + machine.half_height + ball.radius;
        const float x = ImpactX(ball, impact_y);
        const Block* block = NearestNeededBlock(x, impact_y);
        const float limit = 0.8f * machine.half_width;
        if (block == nullptr || block->position.y <= impact_y + 1.0f) {
            return x - 0.3f * machine.half_width;
        }
        const float rise = block->position.y - impact_y;
        const float below = impact_y - (machine.position.y - 16.0f);
        const float wall = g_playfieldFrame.half_width - ball.radius;
        // The offsets the machine can give: on its face, and with the machine inside the frame.
        const float reach = g_playfieldFrame.half_width - machine.half_width;
        const float low = std::max(-limit, x - reach);
        const float high = std::min(limit, x + reach);
        if (low > high) {
            return x;
        }
        // Straight at it, or at its mirror image in either side wall: the one the machine can give best,
        // then the smallest.
        float offset = 0.0f;
        float best_miss = 0.0f;
        bool found = false;
        for (const float aim :
             {block->position.x, 2.0f * wall - block->position.x, -2.0f * wall - block->position.x}) {
            const float wanted = (aim - x) * below / rise;
            const float given = std::clamp(wanted, low, high);
            const float miss = std::fabs(given - wanted);
            if (!found || miss < best_miss - 0.01f ||
                (miss < best_miss + 0.01f && std::fabs(given) < std::fabs(offset))) {
                offset = given;
                best_miss = miss;
                found = true;
            }
        }
        // Never dead centre: a vertical ball loops over an emptied column.
        const float least = 0.1f * machine.half_width;
        if (std::fabs(offset) < least) {
            offset = (offset < 0.0f && low <= -least) || high < least ? std::max(low, -least)
                                                                      : std::min(high, least);
        }
        return x - offset;
    }

    bool button_down_ = false;
};

}  // namespace replay

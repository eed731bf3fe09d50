/*
 * Keeps a list of short on-screen texts and moves each one through flying in, holding, flying out
 * and dead. Add works out a message's pixel points, direction, timing and text once, and Update
 * then needs only the elapsed time to advance it. Draw reads the position and alpha that the last
 * Update left. The messages share one blink pulse held in two globals, and the list pointer may be
 * null, which the methods check before using it.
 */
#include "play/gameplay/floating_messages.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/graphics2d.h"
#include "platform/os/profile.h"
#include "state/app_state.h"
#include "state/camera.h"

// Starts below the pulse's range of 50 to 255; the first blinking step brings it inside. Each
// blinking message that is holding advances it once per Update, so two at once make the pulse run
// faster.
float g_blinkAlpha = 0.0f;
float g_blinkDirection = 1.0f;

MessageList g_messages;

namespace {

// Chosen anew on each call, so a language change affects only texts read afterwards.
const char* MessagesFile() {
    return g_app.english ? "data\\messages.ini" : "data\\messages_rus.ini";
}

// The default covers Game and FreeText. ScorePopup does not get here, because Add gives it fixed
// timing.
const char* TimingSection(MessageType type) {
    switch (type) {
        case MessageType::Bonus:
            return "bonus_messages_config";
        case MessageType::Game1:
            return "game_messages_config_1";
        case MessageType::Game2:
            return "game_messages_config_2";
        case MessageType::Game3:
            return "game_messages_config_3";
        default:
            return "game_messages_config";
    }
}

gfx::Vec3 Unit(const gfx::Vec3& v) {
    gfx::Vec3 out;
    gfx::Vec3Normalize(&out, &v);
    return out;
}

}  // namespace

// Dividing by the UI scales turns pixels into design units: with a horizontal scale of 2, a
// projected x of 800 becomes 400, which Add multiplies back to 800.
bool ScreenPointOf(const gfx::Vec3& at, gfx::Vec3& out) {
    gfx::Device* device = g_app.device;
    if (device == nullptr) {
        return false;
    }
    gfx::Viewport viewport{};
    gfx::Matrix projection;
    gfx::Matrix view;
    device->GetViewport(&viewport);
    device->GetTransform(gfx::TS_PROJECTION, &projection);
    device->GetTransform(gfx::TS_VIEW, &view);
    const gfx::Matrix world = CameraRotation();
    gfx::Vec3Project(&out, &at, &viewport, &projection, &view, &world);
    out.x /= g_app.ui_scale_x;
    out.y /= g_app.ui_scale_y;
    return true;
}

// Pass the full size of the buffer; a negative size would become a huge count in the cast.
void ReadBonusMessageText(int number, char* out, int size) {
    char key[32];
    std::snprintf(key, sizeof(key), "bonus_%i", number);
    os::GetProfileString("bonus_messages", key, "", out, static_cast<std::size_t>(size), MessagesFile());
}

// A failed allocation leaves a null list, and Add tries again on its next call.
MessageList::MessageList() : messages(new (std::nothrow) LinkedList<FloatingMessage>) {}

MessageList::~MessageList() {
    delete messages;
    messages = nullptr;
}

// A failed allocation drops the message and still returns true, so the result does not tell
// whether it was queued.
bool MessageList::Add(MessageType type, std::int32_t number, const char* text, std::uint32_t colour,
                      float scale, const gfx::Vec3& start, const gfx::Vec3& hold, const gfx::Vec3& exit,
                      float blink) {
    if (messages == nullptr) {
        // Released at shutdown: a game started again in the same process gets a new list.
        messages = new (std::nothrow) LinkedList<FloatingMessage>;
        if (messages == nullptr) {
            return true;
        }
    }
    auto* m = new (std::nothrow) FloatingMessage;
    if (m == nullptr) {
        return true;
    }
    const float u = g_app.ui_scale_x;
    m->scale = scale;
    m->state = MessageState::FlyingIn;
    m->type = type;
    m->position = start * u;
    m->hold_point = hold * u;
    m->exit_point = exit * u;
    m->colour = colour;
    // The unscaled points serve here because one factor applies to all axes and leaves the
    // direction unchanged.
    m->direction = Unit(hold - start);
    m->alpha = 0.0f;
    m->blink = blink;
    const char* file = MessagesFile();
    if (type == MessageType::ScorePopup) {
        // Full alpha takes 255 / 650, about 0.39 s, during which the text can travel about 59
        // design units; after 1 s of holding it fades in about 0.26 s.
        m->hold_time = 1.0f;
        m->fade_in = 650.0f;
        m->fade_out = 1000.0f;
        m->move_in = 150.0f;
        m->move_out = 100.0f;
    } else {
        const char* section = TimingSection(type);
        // The file holds hundredths of a second: the default 100 gives 1 s.
        m->hold_time = static_cast<float>(os::GetProfileInt(section, "time_live", 100, file)) * 0.01f;
        // A speed of 0 would keep the message up for the rest of the level.
        std::uint32_t create = os::GetProfileInt(section, "speed_create", 50, file);
        std::uint32_t destroy = os::GetProfileInt(section, "speed_destroy", 100, file);
        create = create == 0 ? 1 : create;
        destroy = destroy == 0 ? 1 : destroy;
        // One number drives both fade and movement. At the default 50, alpha needs 5.1 s to fill,
        // enough for 255 design units of travel.
        m->fade_in = m->move_in = static_cast<float>(create);
        m->fade_out = m->move_out = static_cast<float>(destroy);
    }
    char key[32];
    if (type == MessageType::Bonus) {
        ReadBonusMessageText(number, m->text, FloatingMessage::kTextSize);
    } else if (type == MessageType::FreeText || type == MessageType::ScorePopup) {
        // Bounded: a longer text is cut, never written past the field.
        std::snprintf(m->text, sizeof(m->text), "%s", text != nullptr ? text : "");
    } else {
        std::snprintf(key, sizeof(key), "message_%i", number);
        os::GetProfileString("game_messages", key, "", m->text, sizeof(m->text), file);
    }
    messages->Append(m);
    return true;
}

void MessageList::Update(float dt) {
    if (messages == nullptr) {
        return;
    }
    const float u = g_app.ui_scale_x;
    const float w = static_cast<float>(g_app.current_mode.width);
    const float h = static_cast<float>(g_app.current_mode.height);
    int dead = 0;
    for (ListNode<FloatingMessage>* node = messages->head; node != nullptr; node = node->next) {
        FloatingMessage& m = *node->value;
        switch (m.state) {
            case MessageState::FlyingIn: {
                if (m.blink != 0.0f) {
                    m.alpha = 50.0f;
                    m.state = MessageState::Holding;
                    break;
                }
                // Horizontal stopping limits for the text's x. On a 1000 pixel wide screen, a
                // message moving right stops at 450 and one moving left at 550.
                float left = 0.45f * w;
                float right = 0.55f * w;
                if (!g_app.english) {
                    left = 0.43f * w;
                    right = (m.type == MessageType::Game3 ? 0.48f : 0.57f) * w;
                }
                const gfx::Vec3& d = m.direction;
                const float x = m.position.x;
                // The hold point gives only the direction; arrival there is not tested. Flight
                // ends at full alpha or at the side limit, but low on the screen or with no
                // horizontal movement only alpha ends it.
                const bool flying =
                    m.alpha < 255.0f && (m.position.y > 0.75f * h || d.x == 0.0f ||
                                         (d.x > 0.0f && x <= left) || (d.x < 0.0f && x >= right));
                if (flying) {
                    m.position += d * (m.move_in * dt * u);
                    m.alpha += m.fade_in * dt;
                    if (m.alpha > 255.0f) {
                        m.alpha = 255.0f;
                    }
                    break;
                }
                // The last step may overshoot the limit: at width 1000, an x of 456 moving right
                // is put back to 450.
                if (m.position.y < 0.75f * h) {
                    if (d.x > 0.0f && x > left) {
                        m.position.x = left;
                    } else if (d.x < 0.0f && x < right) {
                        m.position.x = right;
                    }
                }
                // A message that reached its limit early jumps to full alpha here.
                m.alpha = 255.0f;
                // FlyingOut moves along this field, so it must be switched to the exit path before
                // that state begins.
                m.direction = Unit(m.exit_point - m.hold_point);
                m.state = MessageState::Holding;
                break;
            }
            case MessageState::Holding:
                if (m.blink != 0.0f) {
                    g_blinkAlpha += m.blink * g_blinkDirection * dt;
                    if (g_blinkAlpha > 255.0f) {
                        g_blinkAlpha = 255.0f;
                        g_blinkDirection = -1.0f;
                    } else if (g_blinkAlpha < 50.0f) {
                        g_blinkAlpha = 50.0f;
                        g_blinkDirection = 1.0f;
                    }
                    m.alpha = g_blinkAlpha;
                }
                m.hold_time -= dt;
                if (m.hold_time <= 0.0f) {
                    // Alpha is left as it is, so a blinking message fades out from its current
                    // pulse level.
                    m.state = MessageState::FlyingOut;
                }
                break;
            case MessageState::FlyingOut:
                m.position += m.direction * (m.move_out * dt);
                m.alpha -= m.fade_out * dt;
                if (m.alpha <= 0.0f) {
                    m.state = MessageState::Dead;
                    ++dead;
                }
                break;
            case MessageState::Dead:
                break;
        }
    }
    // Removal waits until the walk above is over, since that walk still needs each node's next
    // pointer. Each pass restarts at the head and removes one message. Dead messages go within the
    // same Update, so Draw does not meet their negative alpha.
    for (; dead > 0; --dead) {
        for (ListNode<FloatingMessage>* node = messages->head; node != nullptr; node = node->next) {
            if (node->value->state == MessageState::Dead) {
                messages->Remove(node);
                break;
            }
        }
    }
}

void MessageList::Draw() {
    if (messages == nullptr) {
        return;
    }
    for (ListNode<FloatingMessage>* node = messages->head; node != nullptr; node = node->next) {
        const FloatingMessage& m = *node->value;
        // The fraction is cut before the shift into the top byte: 127.5 becomes 127, or
        // 0x7F000000.
        const auto alpha = static_cast<std::uint32_t>(static_cast<int>(m.alpha)) << 24;
        g_graphics2D.DrawText(m.text, m.position.x, m.position.y, false, m.scale * 1.9f, m.scale * 1.7f,
                              alpha | (m.colour & 0x00FFFFFFu));
    }
}

void MessageList::FadeOutBonusMessages() {
    if (messages == nullptr) {
        return;
    }
    for (ListNode<FloatingMessage>* node = messages->head; node != nullptr; node = node->next) {
        FloatingMessage& m = *node->value;
        if (m.type == MessageType::Bonus) {
            m.state = MessageState::FlyingOut;
            // A message still flying in holds its inward direction, so the exit path is set here.
            // Alpha is kept: at 51 with a fade_out of 100, it is gone in about 0.51 s.
            m.direction = Unit(m.exit_point - m.hold_point);
        }
    }
}

// Empties the list but keeps the list object, unlike Release.
bool MessageList::Clear() {
    if (messages != nullptr) {
        messages->Clear();
    }
    return true;
}

void MessageList::Release() {
    delete messages;
    // The null lets a later Add create a new list and makes the destructor's delete do nothing.
    messages = nullptr;
}

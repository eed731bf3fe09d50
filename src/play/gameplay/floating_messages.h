#pragma once
// Short lines of text that fly onto the screen, stay a while and fly away: the name of a caught bonus,
// the level start and end texts, game over and the score pop-ups. Texts and timings come from
// data\messages.ini (data\messages_rus.ini in Russian).
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/math.h"

// Selects the timing section and where the text comes from.
enum class MessageType : std::int32_t {
    Bonus = 0,  // "bonus_<n>" of "bonus_messages"
    Game = 1,   // "message_<n>" of "game_messages", and so on for Game1..Game3
    Game1 = 2,
    Game2 = 3,
    Game3 = 4,
    FreeText = -1,    // the text argument, timing of Game
    ScorePopup = -10  // the text argument, fixed timing
};

enum class MessageState : std::int32_t {
    Dead = 0,
    FlyingOut = 1,
    Holding = 2,
    FlyingIn = 3,
};

struct FloatingMessage {
    static constexpr int kTextSize = 256;

    gfx::Vec3 position;  // pixels: left end of the text, top of the glyphs
    gfx::Vec3 hold_point;
    gfx::Vec3 exit_point;
    gfx::Vec3 direction;
    std::uint32_t colour = 0;  // alpha byte ignored
    float fade_in = 0.0f;      // alpha per second
    float fade_out = 0.0f;
    float move_in = 0.0f;   // design units per second
    float move_out = 0.0f;  // pixels per second
    float hold_time = 0.0f;
    float alpha = 0.0f;
    float scale = 1.0f;
    char text[kTextSize] = {};
    MessageState state = MessageState::FlyingIn;
    MessageType type = MessageType::Game;
    float blink = 0.0f;  // alpha units per second while holding; 0 steady
};

// The pulse that every blinking message shows; never reset.
extern float g_blinkAlpha;
extern float g_blinkDirection;

class MessageList {
public:
    MessageList();
    ~MessageList();
    MessageList(const MessageList&) = delete;
    MessageList& operator=(const MessageList&) = delete;

    // Points in design units (a 1024-wide screen). Types 0..4 take their text by `number` and ignore
    // `text`; FreeText and ScorePopup show `text`. Always true.
    bool Add(MessageType type, std::int32_t number, const char* text, std::uint32_t colour, float scale,
             const gfx::Vec3& start, const gfx::Vec3& hold, const gfx::Vec3& exit, float blink);
    void Update(float dt);
    void Draw();
    // Every bonus message, in whatever state, flies out from where it is.
    void FadeOutBonusMessages();
    bool Clear();
    void Release();

    LinkedList<FloatingMessage>* messages = nullptr;
};

extern MessageList g_messages;

// Where a point of the field shows on the screen: x and y in design units, as Add takes them, z the
// projected depth. False, with `out` untouched, when there is no device to project through.
bool ScreenPointOf(const gfx::Vec3& at, gfx::Vec3& out);

// The text of a bonus message ("bonus_<n>" of the current language's messages file), up to 255
// characters; empty when missing.
void ReadBonusMessageText(int number, char* out, int size);

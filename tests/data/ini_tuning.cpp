// The tuning files checked against the rules that use them: the ball stays within its own speed limits,
// laser beams arrive before they expire, messages are gone before the next one needs the screen, and the
// particle effects have room for their particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/ini_support.h"
#include "platform/os/paths.h"

using initest::ReadInt;
using initest::ReadText;

TEST(IniTuning, LevelsNameTheFourPacksAndAllowTheGetReadyLine) {
    const char* const keys[] = {"main_levels_directory", "main_levels_directory_1", "main_levels_directory_2",
                                "main_levels_directory_3"};
    for (int i = 0; i < 4; ++i) {
        const std::string folder = ReadText("levels.ini", "general", keys[i]);
        EXPECT_EQ(folder, "LevelPack_" + std::to_string(i + 1) + "\\levels\\");
        // A pack is present when its folder exists below the working folder; its levels start at 1.
        const std::string first_level = std::string(KORVALINTH_GAME_DIR) + "/" + folder + "level_1.bbl";
        EXPECT_TRUE(os::FileExists(first_level.c_str())) << first_level;
    }
    // The get-ready line shows while 2.0 s < the countdown < 2.5 s, so the pause must be longer.
    EXPECT_GT(ReadInt("levels.ini", "general", "delay_after_level"), 250u);
    EXPECT_EQ(ReadInt("levels.ini", "language", "english"), 1u);
}

TEST(IniTuning, BallSpeedsStayWithinTheirLimits) {
    const auto value = [](const char* key) { return ReadInt("balls.ini", "ball", key) * 0.1f; };
    const float start = value("start_speed");
    const float low = value("min_speed");
    const float high = value("max_speed");
    EXPECT_LE(low, start);
    EXPECT_LE(start, high);
    EXPECT_GT(value("inc_speed"), 0);
    EXPECT_GT(value("dec_speed"), 0);
    // One speed-down from the start must not fall through the clamp into a faster ball.
    EXPECT_GE(start - value("dec_speed"), 0);
    // The radii match the ball model; at top speed a 0.02 s step moves the ball less than its width.
    EXPECT_EQ(ReadInt("balls.ini", "ball", "radius_1"), 28u);
    EXPECT_EQ(ReadInt("balls.ini", "ball", "radius_2"), 36u);
    EXPECT_LT(high * 0.02f, 2 * value("radius_1"));
    for (const char* trace : {"trace", "trace_1", "trace_2", "trace_3"}) {
        EXPECT_GT(ReadInt("balls.ini", trace, "number"), 0u) << trace;
        EXPECT_GT(ReadInt("balls.ini", trace, "distance"), 0u) << trace;
        ReadInt("balls.ini", trace, "start_size");
        ReadInt("balls.ini", trace, "end_size");
        ReadInt("balls.ini", trace, "start_color");
        ReadInt("balls.ini", trace, "end_color");
    }
}

TEST(IniTuning, MachineAndCapsuleSizesMatchTheirModels) {
    const std::pair<const char*, std::uint32_t> rockets[] = {
        {"height", 14},    {"base_width", 150},   {"delta_width", 20}, {"max_width", 200},
        {"min_width", 40}, {"change_speed", 200}, {"delta_time", 100}};
    for (auto [key, expected] : rockets) {
        EXPECT_EQ(ReadInt("rockets.ini", "config", key), expected) << key;
    }
    const std::pair<const char*, std::uint32_t> bonuses[] = {
        {"h_1", 40}, {"h_2", 25}, {"w_1", 45}, {"w_2", 60}};
    for (auto [key, expected] : bonuses) {
        EXPECT_EQ(ReadInt("bonuses.ini", "options", key), expected) << key;
    }
}

namespace {

// Seconds until a beam of `length` units arrives, stepping it as the laser manager does (0.02 s steps):
// the head runs to the end, the points trail it `distance` apart (held at the start while behind it),
// then follow it in; the beam arrives when its last point reaches the end. -1 when it never does.
float BeamArrival(float length, int number, float speed, float distance, float give_up) {
    const float dt = 0.02f;
    float head = 0;
    std::vector<float> points(number, 0.0f);
    for (float t = dt; t < give_up; t += dt) {
        if (head < length) {
            head += speed * dt;
        }
        if (head >= length) {
            head = length;
        }
        points[0] = head;
        for (int i = 1; i < number; ++i) {
            if ((head - length) * (head - length) > 0.001f) {
                points[i] = points[i - 1] - distance;
            } else {
                const float candidate = points[i] + speed * dt;
                points[i] = candidate * candidate > head * head ? length : candidate;
            }
            if (points[i] <= 0) {
                points[i] = 0;
            }
        }
        if ((points.back() - length) * (points.back() - length) < 0.001f) {
            return t;
        }
    }
    return -1;
}

}  // namespace

// The longest shot of a 20-column field: a tower beyond one side wall at a lost ball or a block low on the
// far side, about 300 units. A beam that expires first does nothing: no block destroyed, no flash.
TEST(IniTuning, LaserBeamsArriveWithinTheirLife) {
    for (const char* section : {"config", "config_1"}) {
        const int number = static_cast<int>(ReadInt("laser.ini", section, "number"));
        const float speed = ReadInt("laser.ini", section, "speed") * 0.1f;
        const float distance = static_cast<float>(ReadInt("laser.ini", section, "distance"));
        const float life = ReadInt("laser.ini", section, "time_live") * 0.1f;
        ASSERT_GT(number, 0) << section;
        for (float length : {5.0f, 60.0f, 150.0f, 300.0f}) {
            const float arrival = BeamArrival(length, number, speed, distance, life + 1);
            EXPECT_GT(arrival, 0) << section << " never arrives over " << length;
            EXPECT_LT(arrival, life - 0.02f) << section << " expires before it arrives over " << length;
        }
        ReadInt("laser.ini", section, "start_size");
        ReadInt("laser.ini", section, "end_size");
        ReadInt("laser.ini", section, "start_color");
        ReadInt("laser.ini", section, "end_color");
    }
    for (const char* key : {"start_color_1", "end_color_1", "start_color_2", "end_color_2"}) {
        ReadInt("laser.ini", "config_1", key);
    }
}

namespace {

// A message that flies in along x (or not at all) turns opaque after 255 / speed_create seconds at the
// latest, holds, and fades out in 255 / speed_destroy seconds.
float MessageSeconds(const char* file, const char* section) {
    const float create = static_cast<float>(ReadInt(file, section, "speed_create"));
    const float destroy = static_cast<float>(ReadInt(file, section, "speed_destroy"));
    const float hold = ReadInt(file, section, "time_live") * 0.01f;
    EXPECT_GT(create, 0) << file << " [" << section << "]";
    EXPECT_GT(destroy, 0) << file << " [" << section << "]";
    return 255 / create + hold + 255 / destroy;
}

}  // namespace

TEST(IniTuning, MessagesAreGoneBeforeTheNextOnesNeedTheScreen) {
    const float pause = ReadInt("levels.ini", "general", "delay_after_level") * 0.01f;
    for (const char* file : {"messages.ini", "messages_rus.ini"}) {
        // Get ready appears 2.0 to 2.5 s before the next level, whose start clears every message.
        EXPECT_LT(MessageSeconds(file, "game_messages_config_2"), 2.0f) << file;
        // Level complete is gone by the time get ready comes.
        EXPECT_LE(MessageSeconds(file, "game_messages_config_1"), pause - 2.5f) << file;
        // The level number is gone before the camera flight of the level start ends (3.25 s at the
        // quickest), when the ball is served and the player looks at the field.
        EXPECT_LT(MessageSeconds(file, "game_messages_config"), 3.25f) << file;
        // Game over stays until the player presses a key (half a minute at least).
        EXPECT_GE(ReadInt(file, "game_messages_config_3", "time_live"), 3000u) << file;
        // A bonus name must be readable: at least a second on screen, opaque within half a second.
        EXPECT_GE(ReadInt(file, "bonus_messages_config", "time_live"), 100u) << file;
        EXPECT_GE(ReadInt(file, "bonus_messages_config", "speed_create"), 510u) << file;
    }
}

// Emitters hold at most `number` (low 8 bits) particles at once; one is born every time_generate but not
// more often than once a step. With too few the smoke and trails break up into puffs.
TEST(IniTuning, EffectsHaveRoomForTheirParticles) {
    for (const char* section : {"explosion", "explosion_0", "explosion_1", "explosion_2", "explosion_3",
                                "explosion_4", "explosion_5", "explosion_6"}) {
        const std::uint32_t number = ReadInt("explosions.ini", section, "number");
        EXPECT_GT(number, 0u) << section;
        EXPECT_GT(ReadInt("explosions.ini", section, "time_live"), 0u) << section;
        for (const char* key :
             {"speed_1", "speed_2", "start_size", "end_size", "gravity", "scale", "k_1", "k_2"}) {
            ReadInt("explosions.ini", section, key);
        }
    }
    for (const char* section : {"emitter", "emitter_1", "emitter_2", "emitter_3", "emitter_4"}) {
        const std::uint32_t number = ReadInt("explosions.ini", section, "number");
        EXPECT_EQ(number & 0xFFu, number) << section << ": only the low 8 bits count";
        // The mill and airplane trails (emitter_2 as type 10, emitter_4) live half as long again.
        const bool longer = std::string(section) == "emitter_2" || std::string(section) == "emitter_4";
        const float life = ReadInt("explosions.ini", section, "time_live") * 0.1f * (longer ? 1.5f : 1.0f);
        const float every = std::max(0.02f, ReadInt("explosions.ini", section, "time_generate") * 0.01f);
        // A birth waits until more than time_generate has passed: on the step after it, at the earliest.
        const float births = life / (std::ceil(every / 0.02f + 0.001f) * 0.02f);
        EXPECT_GE(static_cast<float>(number), births) << section;
        for (const char* key : {"speed_1", "start_size", "end_size", "k_1", "k_2"}) {
            ReadInt("explosions.ini", section, key);
        }
    }
}

// The tuning files. Values are the integers the game scales on load (mostly tenths); the comments say
// what each choice means in play.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ini_file.h"
#include "ini_parts.h"

namespace datagen {
namespace {

// Directory values end in a backslash, and each backslash is doubled only for the C++ literal; the
// string itself holds single ones.
void WriteLevels(const std::string& root) {
    IniFile f;
    f.Section("general");
    f.Set("main_levels_directory", "LevelPack_1\\levels\\");
    f.Set("main_levels_directory_1", "LevelPack_2\\levels\\");
    f.Set("main_levels_directory_2", "LevelPack_3\\levels\\");
    f.Set("main_levels_directory_3", "LevelPack_4\\levels\\");
    f.Comment("Hundredths of a second from a cleared level to the next: room for the level-complete");
    f.Comment("lines and then the get-ready line, which shows only in the last 2.5 s of the pause.");
    // 450 is 4.5 s. With the get-ready line confined to the last 2.5 s, the level-complete lines
    // have the first 2 s to themselves. Shortening the pause eats into those 2 s first, so the
    // timings of both messages in messages.ini have to be checked along with it.
    f.Set("delay_after_level", 450);
    f.Section("language");
    f.Set("english", 1);
    WriteIniFile(root, "levels.ini", f, IniEncoding::Ascii);
}

// One tail of the ball, a section of balls.ini. Colours are 0xAARRGGBB: 0xC0A0D8FF is alpha 0xC0
// (192 of 255) over a pale blue.
struct TraceLook {
    const char* section;
    int number;
    int distance;
    int start_size;
    int end_size;
    std::uint32_t start_color;
    std::uint32_t end_color;
};

// The speeds, the radii and the field size depend on each other, so a change to one of them needs
// the sums in the comments below done again.
void WriteBalls(const std::string& root) {
    IniFile f;
    f.Section("ball");
    f.Comment("Tenths of a unit per second. A 10 x 10 field is about 110 units high: the ball crosses it in");
    f.Comment("just over a second at the start, the lowest speed stays lively, and at the top speed a ball");
    f.Comment("moves 3.6 units in a 0.02 s step, less than its own width, so it cannot skip the machine.");
    // 900 is 90 units per second, so 110 units take about 1.2 s. From here six steps of inc_speed
    // reach max_speed exactly, while two steps of dec_speed would give 600, already under
    // min_speed.
    f.Set("start_speed", 900);
    f.Set("inc_speed", 150);
    f.Set("dec_speed", 150);
    // 1800 is 180 units per second, or 3.6 units in 0.02 s. The normal ball is 5.6 units wide
    // (twice radius_1), so the no-skip argument holds up to 2800 and gets tighter if radius_1
    // shrinks.
    f.Set("max_speed", 1800);
    f.Set("min_speed", 650);
    f.Comment("Radius of the normal and the big ball in tenths; the ball model is drawn to match them.");
    f.Set("radius_1", 28);
    f.Set("radius_2", 36);

    // Points are one unit apart, so a ball in flight drags a tail of `number` units that thins out and
    // fades to nothing (end alpha 0 under additive blending).
    const TraceLook traces[] = {
        {"trace", 14, 1, 6, 1, 0xC0A0D8FFu, 0x000040FFu},     // plain: pale blue
        {"trace_1", 16, 1, 8, 2, 0xC0C0E0FFu, 0x002060FFu},   // big ball: wider, longer
        {"trace_2", 18, 1, 7, 2, 0xFFFFDD44u, 0x00FF2200u},   // fire: yellow into red
        {"trace_3", 20, 1, 10, 3, 0xFFFFEE66u, 0x00FF3300u},  // big fire ball
    };
    // Each section carries the full set of keys; none borrows a value from the plain trace.
    for (const TraceLook& t : traces) {
        f.Section(t.section);
        f.Set("number", t.number);
        f.Set("distance", t.distance);
        f.Set("start_size", t.start_size);
        f.Set("end_size", t.end_size);
        f.SetColour("start_color", t.start_color);
        f.SetColour("end_color", t.end_color);
    }
    WriteIniFile(root, "balls.ini", f, IniEncoding::Ascii);
}

// Half-extents, so the size on screen is double: 60 is 6.0 units from the centre, 12 across.
// Change the models together with these numbers.
void WriteBonuses(const std::string& root) {
    IniFile f;
    f.Section("options");
    f.Comment("Capsule half-extents in tenths; the capsule models are built to these sizes.");
    f.Set("h_1", 40);
    f.Set("h_2", 25);
    f.Set("w_1", 45);
    f.Set("w_2", 60);
    WriteIniFile(root, "bonuses.ini", f, IniEncoding::Ascii);
}

// base_width 150 is a half width of 15 units, a machine 30 units wide. Steps of 20 don't land on
// the limits: two widenings give 190 and a third would give 210, past max_width; five narrowings
// give 50 and a sixth would give 30, below min_width.
void WriteRockets(const std::string& root) {
    IniFile f;
    f.Section("config");
    f.Comment("The machine in tenths: half height, half width and its steps; the models are built to them.");
    f.Set("height", 14);
    f.Set("base_width", 150);
    f.Set("delta_width", 20);
    f.Set("max_width", 200);
    f.Set("min_width", 40);
    f.Set("change_speed", 200);
    f.Set("delta_time", 100);
    WriteIniFile(root, "rockets.ini", f, IniEncoding::Ascii);
}

// One section of explosions.ini. Bursts read every key but time_generate; emitters read every key but
// scale. Sizes are point sizes (about two pixels each at the usual camera distance), speeds units per
// second, time_live tenths and time_generate hundredths of a second, gravity, scale and k tenths.
struct EffectLook {
    const char* section;
    const char* use;
    // Chooses which of the two exclusive keys is written, scale for a burst or time_generate for
    // an emitter. The rows keep a 0 in the unused column as a filler that never reaches the file.
    bool emitter;
    // Filled by position from rows of eleven bare integers, so a number left out shifts the rest
    // of its row without a compile error. In the emitter rows, time_live divided by time_generate
    // stays within number: "emitter" lives 150 hundredths at one interval per 8, under 19
    // intervals against 20 points, and "emitter_1" comes to 60 / 2 = 30 against 30.
    int number, speed_1, speed_2, start_size, end_size, time_live, time_generate, gravity, scale, k_1, k_2;
};

void WriteExplosions(const std::string& root) {
    const EffectLook effects[] = {
        // A block's burst must read from the default camera, 170 units away, over a full field: many large
        // points that live past a second.
        {"explosion", "types 0, 1: a block bursts; the flash of a ball or a laser hit", false,  //
         64, 55, 22, 26, 4, 12, 0, 30, 10, 12, 30},
        {"explosion_0", "type 12: charged shot and wave, a heavy white cloud that sinks back", false,  //
         40, 60, 60, 14, 2, 10, 0, 40, 10, 5, 5},
        {"explosion_1", "types 2, 3: a ring that closes in on a served ball and fades", false,  //
         32, 90, 20, 8, 3, 6, 0, 0, 10, 1, 1},
        {"explosion_2", "type 7: a ball changes size or fire", false,  //
         16, 30, 15, 10, 2, 5, 0, 0, 10, 5, 5},
        {"explosion_3", "type 8: a next-level capsule appears, a generator releases a mixer", false,  //
         30, 35, 20, 12, 2, 8, 0, 10, 8, 8, 8},
        {"explosion_4", "type 9: a ring that closes in on a laser tower as it lights up", false,  //
         30, 60, 10, 8, 4, 10, 0, 0, 10, 1, 1},
        {"explosion_5", "type 13: muzzle flash of the gun and the machine gun", false,  //
         8, 25, 10, 5, 1, 2, 0, 0, 10, 5, 5},
        {"explosion_6", "type 14: sparks on the rings of the charged shot", false,  //
         12, 20, 10, 8, 1, 4, 0, 0, 10, 5, 5},
        {"emitter", "type 4 (texture 1): the glow rising from a burning block", true,  //
         20, 12, 0, 5, 12, 15, 8, 0, 0, 30, 10},
        {"emitter_3", "type 4 (texture 2): smoke over a three-hit block; hits make it thicker", true,  //
         20, 10, 0, 6, 14, 15, 8, 0, 0, 30, 12},
        {"emitter_1", "type 5: missile exhaust", true,  //
         30, 20, 0, 6, 14, 6, 2, 0, 0, 40, 10},
        {"emitter_2", "types 6, 10: shell and mill trails", true,  //
         30, 15, 0, 5, 12, 5, 2, 0, 0, 10, 10},
        {"emitter_4", "type 11: the bomber's smoke, left hanging in the air", true,  //
         50, 0, 0, 6, 18, 12, 3, 0, 0, 10, 10},
    };
    IniFile f;
    for (const EffectLook& e : effects) {
        f.Section(e.section);
        f.Comment(e.use);
        f.Set("number", e.number);
        f.Set("speed_1", e.speed_1);
        f.Set("speed_2", e.speed_2);
        f.Set("start_size", e.start_size);
        f.Set("end_size", e.end_size);
        f.Set("time_live", e.time_live);
        // Exactly one of the two keys goes out per section, so a 0 filler can't be taken for a
        // real setting.
        if (e.emitter) {
            f.Set("time_generate", e.time_generate);
        } else {
            f.Set("scale", e.scale);
        }
        f.Set("gravity", e.gravity);
        f.Set("k_1", e.k_1);
        f.Set("k_2", e.k_2);
    }
    WriteIniFile(root, "explosions.ini", f, IniEncoding::Ascii);
}

// One beam section of laser.ini. Notes and colours are vectors because their number varies: the
// first beam has one colour pair, the second three, told apart by key suffix.
struct BeamLook {
    const char* section;
    std::vector<const char*> notes;
    int number;
    int speed;  // tenths of a unit per second
    int distance;
    int start_size;
    int end_size;
    std::vector<std::pair<const char*, std::uint32_t>> colours;
    int time_live;  // tenths of a second
};

// The arrival rule in the first note, in numbers: (300 + 23 x 2) / 400 = 0.87 s against a
// time_live of 1.2 s. The second beam at 350 units per second needs 0.99 s for the same distance,
// against 1.4 s. A longer tail or a lower speed needs time_live checked again, or the beam dies on
// the way.
void WriteLaser(const std::string& root) {
    const BeamLook beams[] = {
        {"config",
         {"Beams at a lost ball. A beam arrives when its tail reaches the end: (length + (number - 1) x",
          "distance) / speed, under 0.9 s for the longest shot of a 20-column field (about 300 units),",
          "well within time_live."},
         24,
         4000,
         2,
         10,
         3,
         {{"start_color", 0xFFFFFF80u}, {"end_color", 0x00FF2000u}},
         12},
        {"config_1",
         {"Beams of the laser-tower bonus at a block, in the colour of the rings the bonus lights:",
          "green, orange or blue. A little slower, so the 15 s bonus takes out about a dozen blocks."},
         24,
         3500,
         2,
         10,
         3,
         {{"start_color", 0xFFCCFF66u},
          {"end_color", 0x0088FF00u},
          {"start_color_1", 0xFFFFCC66u},
          {"end_color_1", 0x00FF8800u},
          {"start_color_2", 0xFF88CCFFu},
          {"end_color_2", 0x000088FFu}},
         14},
    };
    IniFile f;
    for (const BeamLook& b : beams) {
        f.Section(b.section);
        // The notes go in before the first key so that they head the section.
        for (const char* note : b.notes) {
            f.Comment(note);
        }
        f.Set("number", b.number);
        f.Set("speed", b.speed);
        f.Set("distance", b.distance);
        f.Set("start_size", b.start_size);
        f.Set("end_size", b.end_size);
        for (const auto& [key, argb] : b.colours) {
            f.SetColour(key, argb);
        }
        f.Set("time_live", b.time_live);
    }
    WriteIniFile(root, "laser.ini", f, IniEncoding::Ascii);
}

}  // namespace

// The six writers share no state and each produces its own file, so their order is free.
void WriteTuningIni(const std::string& root) {
    WriteLevels(root);
    WriteBalls(root);
    WriteBonuses(root);
    WriteRockets(root);
    WriteExplosions(root);
    WriteLaser(root);
}

}  // namespace datagen

#include "frontend/settings_layout.h"

#include <cstring>

#include "frontend/saved_file.h"

namespace {

// The packs a record of the format holds: config.cfg came before packs 3 and 4.
int PacksOf(SettingsFormat format) {
    return format == SettingsFormat::Current ? 4 : 2;
}

// The int32 fields of a record of `packs` packs, in file order.
template <typename Record, typename Visit>
void VisitFields(Record& r, int packs, Visit visit) {
    visit(r.saved_level);
    visit(r.saved_pack);
    visit(r.saved_score);
    visit(r.saved_lives);
    for (int pack = 0; pack < packs; ++pack) {
        visit(r.pack_completed[pack]);
    }
    for (int pack = 0; pack < packs; ++pack) {
        visit(r.last_level[pack]);
        visit(r.highest_level[pack]);
    }
    visit(r.saved_charge_pieces);
}

template <typename T>
void Limit(T& value, T lo, T hi, bool& damaged) {
    if (value < lo || value > hi) {
        value = value < lo ? lo : hi;
        damaged = true;
    }
}

bool InUse(const PlayerRecord& r, SettingsFormat format) {
    for (int pack = 0; pack < PacksOf(format); ++pack) {
        if (r.last_level[pack] != 0) {
            return true;
        }
    }
    return false;
}

// Values the game could never have written are brought into the ranges the rest of the game relies on.
void CheckValues(SavedSettings& s, bool& damaged) {
    for (std::uint8_t* setting :
         {&s.block.key_speed_setting, &s.block.mouse_setting, &s.block.music_volume, &s.block.sound_volume}) {
        Limit<std::uint8_t>(*setting, 0, 100, damaged);
    }
    for (int index = 0; index <= s.last_player_index; ++index) {
        PlayerRecord& r = s.players[index];
        for (int pack = 0; pack < 4; ++pack) {
            Limit(r.last_level[pack], 1, 100, damaged);
            // Clearing the last level of a 100-level pack leaves 101 here.
            Limit(r.highest_level[pack], 1, 101, damaged);
            Limit(r.pack_completed[pack], 0, 1, damaged);
        }
        Limit(r.saved_charge_pieces, 0, 3, damaged);
        if (r.saved_pack < 0 || r.saved_pack > 3 || r.saved_level < 0 || r.saved_level > 100 ||
            r.saved_lives < 0 || r.saved_lives > 255) {
            // A saved game that cannot be resumed is dropped.
            r.saved_level = 0;
            r.saved_pack = 0;
            r.saved_lives = 0;
            r.saved_score = 0;
            damaged = true;
        }
    }
    // 255 is a saved "no player"; a byte up to 6 past the profiles is the free record the create page
    // stood on when the game closed.
    const std::uint8_t player = s.block.current_player;
    s.current_player = player;
    if (player > s.last_player_index) {
        s.current_player = s.last_player_index >= 0 ? 0 : -1;
        damaged = damaged || (player >= kPlayerCount && !(player == 255 && s.last_player_index < 0));
    }
}

}  // namespace

bool ReadSettings(const unsigned char* data, std::size_t size, SettingsFormat format, SavedSettings& out,
                  bool& damaged) {
    out = SavedSettings{};
    const bool current = format == SettingsFormat::Current;
    const std::size_t record_size = current ? kCurrentRecordSize : kLegacyRecordSize;
    damaged = size != (current ? kCurrentSettingsSize : kLegacySettingsSize);
    if (size < kSettingsBlockSize) {
        return false;
    }
    SettingsBlock& b = out.block;
    b.windowed = data[0];
    b.mode_index = data[1];
    b.use_32bit_colour = data[2];
    b.key_speed_setting = data[3];
    b.mouse_setting = data[4];
    b.music_volume = data[5];
    b.sound_volume = data[6];
    b.current_player = data[7];

    // Whole records only; the ones a short file lacks stay free.
    std::size_t at = kSettingsBlockSize;
    for (int index = 0; index < kPlayerCount && at + record_size <= size; ++index, at += record_size) {
        PlayerRecord& r = out.players[index];
        const unsigned char* p = data + at;
        auto read = [&p](std::int32_t& value) {
            value = ReadInt32(p);
            p += 4;
        };
        VisitFields(r, PacksOf(format), read);
        std::memcpy(r.name, p, kSavedNameBytes);
        if (InUse(r, format)) {
            out.last_player_index = index;
        }
    }
    if (!current) {
        // Packs 3 and 4 came later: every profile starts them at level 1.
        for (int index = 0; index <= out.last_player_index; ++index) {
            PlayerRecord& r = out.players[index];
            for (int pack = 2; pack < 4; ++pack) {
                r.last_level[pack] = 1;
                r.highest_level[pack] = 1;
                r.pack_completed[pack] = 0;
            }
        }
    }
    CheckValues(out, damaged);
    return true;
}

std::vector<unsigned char> WriteSettings(const SavedSettings& s) {
    std::vector<unsigned char> out;
    out.reserve(kCurrentSettingsSize);
    const SettingsBlock& b = s.block;
    for (std::uint8_t byte : {b.windowed, b.mode_index, b.use_32bit_colour, b.key_speed_setting,
                              b.mouse_setting, b.music_volume, b.sound_volume, b.current_player}) {
        out.push_back(byte);
    }
    for (const PlayerRecord& r : s.players) {
        VisitFields(r, PacksOf(SettingsFormat::Current),
                    [&out](const std::int32_t& value) { AppendInt32(out, value); });
        out.insert(out.end(), r.name, r.name + kSavedNameBytes);
    }
    return out;
}

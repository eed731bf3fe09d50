#pragma once
// The byte layout of the two settings files: config.cf4 (the block and seven 88-byte records) and the
// older, read-only config.cfg (the block and seven 64-byte records of two packs). Little-endian, no
// version, no checksum. Reading checks every value it hands on: a damaged file gives sane settings and
// says it was damaged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/player_record.h"

// The first 8 bytes of both files, one byte each.
struct SettingsBlock {
    std::uint8_t windowed;           // bit 0
    std::uint8_t mode_index;         // the display mode's low byte
    std::uint8_t use_32bit_colour;   // bit 0
    std::uint8_t key_speed_setting;  // 0..100
    std::uint8_t mouse_setting;      // 0..100
    std::uint8_t music_volume;       // 0..100
    std::uint8_t sound_volume;       // 0..100
    std::uint8_t current_player;     // 0..6, 255 for none
};

enum class SettingsFormat { Current, Legacy };

constexpr std::size_t kSettingsBlockSize = 8;
constexpr std::size_t kCurrentRecordSize = 88;
constexpr std::size_t kLegacyRecordSize = 64;
constexpr std::size_t kSavedNameBytes = 20;
constexpr std::size_t kCurrentSettingsSize = kSettingsBlockSize + kPlayerCount * kCurrentRecordSize;  // 624
constexpr std::size_t kLegacySettingsSize = kSettingsBlockSize + kPlayerCount * kLegacyRecordSize;    // 456

struct SavedSettings {
    SettingsBlock block{};
    PlayerRecord players[kPlayerCount]{};
    std::int32_t last_player_index = -1;  // the last record in use, -1 for none
    std::int32_t current_player = -1;     // the block's byte as an index, -1 for none
};

// Reads a settings file's bytes. False when they do not hold the whole block (the file then counts as
// missing). A shorter file gives its whole records and zeroed free records for the rest. `damaged`
// tells whether anything was cut, ignored or brought into range.
bool ReadSettings(const unsigned char* data, std::size_t size, SettingsFormat format, SavedSettings& out,
                  bool& damaged);
// The config.cf4 bytes of `settings` (its block and records as they stand).
std::vector<unsigned char> WriteSettings(const SavedSettings& settings);

// The settings files: where every field lands, what a damaged file yields, and that saving never loses
// the old file.
#include <cstring>
#include <functional>

#include "frontend/settings_file.h"
#include "saved_folder_fixture.h"

namespace {

// Seven records follow the 8-byte block: 8 + 7 * 88 = 624 bytes, the full size of config.cf4. The
// name takes the last 20 bytes of a record, from offset 68.
constexpr std::size_t kRecord = 88;
// The older file also holds seven records, 8 + 7 * 64 = 456 bytes. With two packs instead of four
// a record is 24 bytes shorter, and its name starts at 44.
constexpr std::size_t kLegacyRecord = 64;

// Skips the 8-byte block and the records before this one: At(1, 68), the name of record 1, is 8 +
// 88 + 68 = 164.
std::size_t At(int record, std::size_t offset) {
    return 8 + kRecord * record + offset;
}
std::size_t LegacyAt(int record, std::size_t offset) {
    return 8 + kLegacyRecord * record + offset;
}

// Copies exactly `size` bytes and adds no zero, so the caller counts the terminator in when it
// wants one: "Ann" takes 4.
void PutName(Bytes& b, std::size_t at, const char* name, std::size_t size) {
    std::memcpy(&b[at], name, size);
}

// A config.cf4 of `profiles` profiles in their start state, named "P0", "P1", ...
Bytes ConfigWithProfiles(int profiles) {
    // The file is always full size, and records past `profiles` stay zero, which means free. At
    // most seven profiles fit.
    Bytes b(624, 0);
    // In order: windowed, mode index, 32-bit colour, key speed, mouse, music volume, sound volume,
    // current player.
    const unsigned char block[8] = {1, 0, 0, 50, 37, 80, 70, 0};
    std::memcpy(b.data(), block, 8);
    for (int r = 0; r < profiles; ++r) {
        // Pairs of last and highest level, one pair per pack: pack p has its last level at 32 + 8
        // * p and its highest at 36 + 8 * p. Level 1 in all of them is a profile's start state.
        for (std::size_t offset : {32, 36, 40, 44, 48, 52, 56, 60}) {
            SavedFolderTest::PutInt32(b, At(r, offset), 1);
        }
        const char name[3] = {'P', static_cast<char>('0' + r), 0};
        PutName(b, At(r, 68), name, 3);
    }
    return b;
}

class SettingsFileTest : public SavedFolderTest {};

TEST_F(SettingsFileTest, EveryFieldLandsWhereTheLayoutSaysAndComesBackUnchanged) {
    Bytes b(624, 0);
    // Values differ wherever a field can hold more than a flag, so two swapped bytes would show up
    // in the checks below.
    const unsigned char block[8] = {1, 5, 1, 11, 22, 33, 44, 1};
    std::memcpy(b.data(), block, 8);
    // Record 0: a plain profile.
    for (std::size_t offset : {32, 36, 40, 44, 48, 52, 56, 60}) {
        PutInt32(b, At(0, offset), 1);
    }
    PutName(b, At(0, 68), "Ann", 4);
    // Record 1: a value of its own in every field a profile in use can hold.
    const std::pair<std::size_t, std::int32_t> fields[] = {
        {0, 7},   {4, 2},  {8, 900}, {12, 2}, {16, 1},  {20, 0}, {24, 1},  {28, 0}, {32, 3},
        {36, 13}, {40, 4}, {44, 14}, {48, 5}, {52, 15}, {56, 6}, {60, 16}, {64, 3}};
    for (auto [offset, value] : fields) {
        PutInt32(b, At(1, offset), value);
    }
    PutName(b, At(1, 68), "Mira", 5);
    // Record 2: in use through pack 4 alone; bytes after the name's zero are kept.
    PutInt32(b, At(2, 56), 9);
    PutInt32(b, At(2, 60), 9);
    for (std::size_t offset : {32, 36, 40, 44, 48, 52}) {
        PutInt32(b, At(2, offset), 1);
    }
    PutName(b, At(2, 68), "Tobek\0junk_after_0!", 20);
    // Record 5: free (no last level), every other field distinct: it is kept as read.
    for (std::size_t offset : {0, 4, 8, 12, 16, 20, 24, 28, 36, 44, 52, 60, 64}) {
        PutInt32(b, At(5, offset), 5000 + static_cast<std::int32_t>(offset));
    }
    PutName(b, At(5, 68), "ABCDEFGHIJKLMNOPQRST", 20);  // all 20 bytes, no zero
    WriteFile("config.cf4", b);

    ASSERT_TRUE(LoadConfig("config.cf4"));
    const GameApp& app = g_gameApp;
    EXPECT_TRUE(app.windowed);
    EXPECT_EQ(app.mode_index, 5);
    EXPECT_TRUE(app.use_32bit_colour);
    EXPECT_EQ(g_machine.key_speed_setting, 11);
    EXPECT_EQ(g_machine.mouse_setting, 22);
    EXPECT_EQ(g_audio.music_volume, 33);
    EXPECT_EQ(g_audio.sound_volume, 44);
    EXPECT_EQ(app.current_player, 1);
    // Record 5 holds data but is free, so the last profile is record 2.
    EXPECT_EQ(app.last_player_index, 2);

    const PlayerRecord& mira = app.players[1];
    EXPECT_STREQ(mira.name, "Mira");
    EXPECT_EQ(mira.saved_level, 7);
    EXPECT_EQ(mira.saved_pack, 2);
    EXPECT_EQ(mira.saved_score, 900);
    EXPECT_EQ(mira.saved_lives, 2);
    EXPECT_EQ(mira.saved_charge_pieces, 3);
    for (int pack = 0; pack < 4; ++pack) {
        EXPECT_EQ(mira.pack_completed[pack], pack % 2 == 0 ? 1 : 0) << pack;
        EXPECT_EQ(mira.last_level[pack], 3 + pack) << pack;
        EXPECT_EQ(mira.highest_level[pack], 13 + pack) << pack;
    }
    EXPECT_STREQ(app.players[2].name, "Tobek");
    EXPECT_EQ(app.players[2].last_level[3], 9);
    const PlayerRecord& free_record = app.players[5];
    EXPECT_EQ(free_record.saved_level, 5000);
    EXPECT_EQ(free_record.saved_lives, 5012);
    EXPECT_EQ(free_record.pack_completed[3], 5028);
    // A free record is not corrected: 5060 stays, though a profile in use has its highest level
    // capped at 101.
    EXPECT_EQ(free_record.highest_level[3], 5060);
    EXPECT_EQ(free_record.saved_charge_pieces, 5064);
    // Building the string stops only at a zero, so this also shows that a name filling all 20
    // bytes is terminated in memory.
    EXPECT_EQ(std::string(free_record.name), "ABCDEFGHIJKLMNOPQRST");

    ASSERT_TRUE(SaveConfig("config.cf4"));
    // Comparing whole files covers what has no check of its own above, such as the junk behind
    // "Tobek" and the zeroed records 3, 4 and 6.
    EXPECT_EQ(ReadFile("config.cf4"), b);
    EXPECT_FALSE(Exists("config.cf4.damaged"));  // a sound file is replaced, not kept aside
}

TEST_F(SettingsFileTest, EmptyRecordsBeforeTheLastInUseAreProfilesToo) {
    Bytes b = ConfigWithProfiles(4);
    // Clears bytes 96 to 271, which are records 1 and 2 whole; record 3 behind them remains in
    // use.
    std::fill(b.begin() + At(1, 0), b.begin() + At(3, 0), 0);
    WriteFile("config.cf4", b);
    ASSERT_TRUE(LoadConfig("config.cf4"));
    EXPECT_EQ(g_gameApp.last_player_index, 3);
    EXPECT_STREQ(g_gameApp.players[3].name, "P3");
    for (int r : {1, 2}) {
        EXPECT_STREQ(g_gameApp.players[r].name, "");
        EXPECT_EQ(g_gameApp.players[r].last_level[0], 1) << r;  // playable, not level 0
        EXPECT_EQ(g_gameApp.players[r].highest_level[3], 1) << r;
    }
}

TEST_F(SettingsFileTest, LegacyFileGivesItsTwoPacksAndStartsPacksThreeAndFour) {
    Bytes b(456, 0);
    const unsigned char block[8] = {0, 3, 1, 60, 40, 20, 10, 1};
    std::memcpy(b.data(), block, 8);
    // The first 16 bytes match the newer layout. Then come only two completed flags, at 16 and 20,
    // the level pairs of two packs from 24, and the charge pieces at 40.
    const std::pair<std::size_t, std::int32_t> fields[] = {
        {0, 4}, {4, 1}, {8, 300}, {12, 5}, {16, 1}, {20, 0}, {24, 2}, {28, 12}, {32, 3}, {36, 13}, {40, 2}};
    for (auto [offset, value] : fields) {
        PutInt32(b, LegacyAt(0, offset), value);
    }
    PutName(b, LegacyAt(0, 44), "Old", 4);
    PutInt32(b, LegacyAt(1, 32), 1);  // in use by pack 2 alone
    PutInt32(b, LegacyAt(1, 36), 1);
    PutInt32(b, LegacyAt(1, 24), 1);
    PutInt32(b, LegacyAt(1, 28), 1);
    PutName(b, LegacyAt(1, 44), "Two", 4);
    WriteFile("config.cfg", b);

    ASSERT_TRUE(LoadSavedSettings());  // no config.cf4: the older file is read
    const GameApp& app = g_gameApp;
    EXPECT_EQ(app.mode_index, 3);
    EXPECT_FALSE(app.windowed);
    EXPECT_EQ(g_audio.music_volume, 20);
    EXPECT_EQ(app.current_player, 1);
    EXPECT_EQ(app.last_player_index, 1);
    const PlayerRecord& old = app.players[0];
    EXPECT_STREQ(old.name, "Old");
    EXPECT_EQ(old.saved_level, 4);
    EXPECT_EQ(old.saved_pack, 1);
    EXPECT_EQ(old.saved_score, 300);
    EXPECT_EQ(old.saved_lives, 5);
    EXPECT_EQ(old.pack_completed[0], 1);
    EXPECT_EQ(old.last_level[0], 2);
    EXPECT_EQ(old.highest_level[0], 12);
    EXPECT_EQ(old.last_level[1], 3);
    EXPECT_EQ(old.highest_level[1], 13);
    EXPECT_EQ(old.saved_charge_pieces, 2);
    for (int r : {0, 1}) {
        for (int pack : {2, 3}) {
            EXPECT_EQ(app.players[r].last_level[pack], 1);
            EXPECT_EQ(app.players[r].highest_level[pack], 1);
            EXPECT_EQ(app.players[r].pack_completed[pack], 0);
        }
    }
    EXPECT_EQ(app.players[2].last_level[2], 0);  // a free record stays free

    // Saved as config.cf4, which the next start reads first.
    ASSERT_TRUE(SaveConfig("config.cf4"));
    // The 456-byte file has become a full one in the newer layout.
    EXPECT_EQ(ReadFile("config.cf4").size(), 624u);
    EXPECT_TRUE(LoadConfig("config.cf4"));
    EXPECT_STREQ(g_gameApp.players[0].name, "Old");
}

TEST_F(SettingsFileTest, ModeIndexIsSavedAsItsLowByteAndClearedWhenNoFileLoads) {
    EXPECT_FALSE(LoadSavedSettings());
    // SetUp left the mode at 7, so the 0 comes from the failed load.
    EXPECT_EQ(g_gameApp.mode_index, 0);
    EXPECT_EQ(g_gameApp.last_player_index, -1);
    EXPECT_EQ(g_gameApp.current_player, -1);

    // 300 is 256 + 44, so the single byte in the file keeps 44.
    g_gameApp.mode_index = 300;
    ASSERT_TRUE(SaveConfig("config.cf4"));
    const Bytes saved = ReadFile("config.cf4");
    ASSERT_EQ(saved.size(), 624u);
    EXPECT_EQ(saved[1], 44);
    // An index of -1 stored in one byte reads as 255.
    EXPECT_EQ(saved[7], 255);  // no player
    EXPECT_EQ(NewBoxes(), 0);
}

// One way to spoil a good file: `damage` edits its bytes, `loads` is the expected result of
// LoadSavedSettings, and `check` looks at the game's state after loading and before the save.
struct DamagedSettings {
    const char* what;
    std::function<void(Bytes&)> damage;
    bool loads;
    std::function<void()> check;
};

TEST_F(SettingsFileTest, DamagedFilesGiveSaneSettingsAndAreKeptAsideAtTheNextSave) {
    const DamagedSettings cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, false, [] { EXPECT_EQ(g_gameApp.last_player_index, -1); }},
        {"cut in the block", [](Bytes& b) { b.resize(7); }, false,
         [] { EXPECT_EQ(g_gameApp.mode_index, 0); }},
        {"cut at 300 bytes", [](Bytes& b) { b.resize(300); }, true,
         [] {
             // Three whole records; the fourth, cut, is left free.
             EXPECT_EQ(g_gameApp.last_player_index, 2);
             // Three records end at 8 + 3 * 88 = 272, so 300 bytes leave only 28 of the fourth.
             EXPECT_STREQ(g_gameApp.players[2].name, "P2");
             EXPECT_STREQ(g_gameApp.players[3].name, "");
         }},
        {"cut at 623 bytes", [](Bytes& b) { b.resize(623); }, true,
         [] {
             // The seventh record spans bytes 536 to 623, so a single missing byte costs that
             // whole profile.
             EXPECT_EQ(g_gameApp.last_player_index, 5);
             EXPECT_EQ(g_gameApp.players[6].last_level[0], 0);
         }},
        {"700 bytes", [](Bytes& b) { b.resize(700, 0xAB); }, true,
         [] { EXPECT_EQ(g_gameApp.last_player_index, 6); }},
        {"player byte 255 with profiles", [](Bytes& b) { b[7] = 255; }, true,
         [] { EXPECT_EQ(g_gameApp.current_player, 0); }},
        {"player byte past the profiles", [](Bytes& b) { b[7] = 200; }, true,
         [] { EXPECT_EQ(g_gameApp.current_player, 0); }},
        {"volumes and sliders 200", [](Bytes& b) { std::fill(b.begin() + 3, b.begin() + 7, 200); }, true,
         [] {
             // Both volumes and both sliders are capped at 100.
             EXPECT_EQ(g_audio.music_volume, 100);
             EXPECT_EQ(g_audio.sound_volume, 100);
             EXPECT_EQ(g_machine.key_speed_setting, 100);
             EXPECT_EQ(g_machine.mouse_setting, 100);
         }},
        {"saved game in pack 9",
         [](Bytes& b) {
             // There are only four packs, so a saved game in pack 9 is dropped by setting its
             // level to 0, while the profile itself stays.
             PutInt32(b, At(1, 0), 5);
             PutInt32(b, At(1, 4), 9);
         },
         true, [] { EXPECT_EQ(g_gameApp.players[1].saved_level, 0); }},
        {"levels, charge and flags out of range",
         [](Bytes& b) {
             // Each value goes to the nearest one allowed: last level -4 to 1, highest level 5000
             // to 101, completed flag 7 to 1 and charge pieces -1 to 0.
             PutInt32(b, At(0, 32), -4);
             PutInt32(b, At(0, 36), 5000);
             PutInt32(b, At(0, 16), 7);
             PutInt32(b, At(0, 64), -1);
         },
         true,
         [] {
             const PlayerRecord& p = g_gameApp.players[0];
             EXPECT_EQ(p.last_level[0], 1);
             EXPECT_EQ(p.highest_level[0], 101);
             EXPECT_EQ(p.pack_completed[0], 1);
             EXPECT_EQ(p.saved_charge_pieces, 0);
         }},
    };
    for (const DamagedSettings& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy kept by the case before, so the one compared below must come from this
        // case's save.
        std::filesystem::remove(Path("config.cf4.damaged"));
        Bytes b = ConfigWithProfiles(7);
        PutInt32(b, At(6, 64), 2);  // something to lose at offset 600..623
        c.damage(b);
        WriteFile("config.cf4", b);
        EXPECT_EQ(LoadSavedSettings(), c.loads);
        c.check();
        ASSERT_TRUE(SaveConfig("config.cf4"));
        // The copy must hold the damaged bytes as they were, whatever their length, so nothing is
        // lost when the corrected settings replace them.
        EXPECT_EQ(ReadFile("config.cf4.damaged"), b);
        EXPECT_EQ(ReadFile("config.cf4").size(), 624u);
    }
}

TEST_F(SettingsFileTest, AFailedSaveReportsItAndLeavesTheOldFileWhole) {
    const Bytes old = ConfigWithProfiles(2);
    WriteFile("config.cf4", old);
    ASSERT_TRUE(LoadConfig("config.cf4"));
    // Makes the settings in memory differ from the file; otherwise a save that did go through
    // would leave the same bytes and pass unnoticed.
    g_gameApp.players[1].name[0] = 'X';
    BlockWrites("config.cf4");
    EXPECT_FALSE(SaveConfig("config.cf4"));
    EXPECT_EQ(NewBoxes(), 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Could't create config");
    EXPECT_EQ(ReadFile("config.cf4"), old);
}

}  // namespace

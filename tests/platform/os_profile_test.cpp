/*
 * Reads INI files through the profile functions and compares strings, lengths and integers with
 * the values expected. The string and integer rules use shared fixture files, while encodings and
 * rereading use temporary files that the tests write themselves. The last two tests follow one
 * file through successive changes: outside a batch a change shows at the next read, while inside a
 * batch the first look at a file holds until the outermost batch ends. The base folder is state
 * shared by the whole process, so the test that sets it also puts it back.
 */
#include "platform/os/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/paths.h"

namespace {

const std::string kFile = std::string(KORVALINTH_FIXTURES) + "/os/profile.ini";

TEST(Profile, StringsReadWithWindowsSemantics) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"General", "Name", "Quoted Value"},  // trimmed, one pair of quotes removed
        {"GENERAL", "name", "Quoted Value"},  // sections and keys ignore case
        {"General", "single", "x y"},
        {"General", "Spaces", "a b"},
        {"General", "halfquote", "\"open"},  // an unmatched quote stays
        {"General", "empty", ""},
        {"General", "key", "first"},      // the first match wins
        {"General", "late", "fallback"},  // only the first section of a name is read
        {"Other", "number", "7"},
        {"Missing", "number", "fallback"},
        {"General", "missing", "fallback"},
        {"General", "; comment line", "fallback"},
    };
    for (const Case& c : cases) {
        char out[64];
        // The slot is larger than every expected value, so nothing is cut here and the count
        // returned must be the full length without the terminator.
        std::size_t n = os::GetProfileString(c.section, c.key, "fallback", out, sizeof out, kFile.c_str());
        EXPECT_STREQ(out, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(n, std::string(c.expected).size());
    }
}

TEST(Profile, MissingFileAndSmallSlots) {
    char out[8];
    // The fallback has seven characters, so with its terminator it exactly fills the eight bytes.
    os::GetProfileString("General", "Name", "default", out, sizeof out, "no/such/file.ini");
    EXPECT_STREQ(out, "default");
    // Truncated to the slot, always terminated.
    EXPECT_EQ(os::GetProfileString("General", "Name", "", out, 5, kFile.c_str()), 4u);
    // Five bytes hold four characters and the terminator, so "Quoted Value" becomes "Quot" and the
    // count is 4, not the full 12.
    EXPECT_STREQ(out, "Quot");
    // With no bytes there is no room even for a terminator, so the count is 0.
    EXPECT_EQ(os::GetProfileString("General", "Name", "", out, 0, kFile.c_str()), 0u);
    EXPECT_EQ(os::GetProfileInt("General", "number", 9, "no/such/file.ini"), 9u);
}

TEST(Profile, IntegersParsedLikeTheWindowsFunction) {
    struct Case {
        const char* key;
        int fallback;
        // The result is unsigned: -5 comes back as 0xFFFFFFFB, and a fallback of -1 as 0xFFFFFFFF.
        std::uint32_t expected;
    };
    // A value that is present but not numeric gives 0, not the fallback: "letters" has fallback 3
    // and yields 0. An empty value counts as absent and yields its fallback of 3.
    const Case cases[] = {
        {"number", 0, 42}, {"negative", 0, 0xFFFFFFFBu}, {"plus", 0, 7},
        {"huge", 0, 1},    {"trailing", 0, 12},          {"letters", 3, 0},
        {"empty", 3, 3},   {"missing", -1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::GetProfileInt("General", c.key, c.fallback, kFile.c_str()), c.expected) << c.key;
    }
}

TEST(Profile, WindowsLineEndsAreTrimmed) {
    const std::string crlf = std::string(KORVALINTH_FIXTURES) + "/os/crlf.ini";
    char out[16];
    os::GetProfileString("General", "key", "", out, sizeof out, crlf.c_str());
    // If only the line feed were removed, the value would still end in a carriage return and this
    // comparison would fail.
    EXPECT_STREQ(out, "crlf");
}

// Files as other tools write them: CR-only line ends, UTF-16LE with a byte-order mark (its Cyrillic read
// in the game's code page), and defaults with trailing blanks.
TEST(Profile, LineEndsEncodingsAndDefaultsAsTheWindowsFunctionsReadThem) {
    // Writes each UTF-16 unit low byte first after the FF FE mark, whatever the host's byte order:
    // U+041A becomes 1A 04.
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    };
    struct Case {
        // A std::string, because UTF-16 text holds a zero byte for each Latin letter and a C
        // string would end at the first one.
        std::string file;
        const char* key;
        const char* fallback;
        const char* expected;
    };
    // In the last three cases only the end of the fallback is trimmed: "  lead\t " loses its tab
    // and space but keeps the two leading blanks, and a fallback of blanks alone becomes empty.
    const Case cases[] = {
        {"[General]\rfirst=one\rkey=cr only\r", "key", "", "cr only"},
        {"[General]\rfirst=one\r\nkey=mixed\n", "key", "", "mixed"},
        {"[Other]\rkey=wrong\r[General]\rkey=right", "key", "", "right"},
        {utf16(u"[General]\r\nkey=wide text\r\n"), "key", "", "wide text"},
        {utf16(u"[General]\r\nname=\u041A\u0438\u0457\r\n"), "name", "", "\xCA\xE8?"},
        {utf16(u"[General]\r\nkey=x\r\n"), "missing", "fallback", "fallback"},
        {"[General]\nkey=1\n", "missing", "default  ", "default"},
        {"[General]\nkey=1\n", "missing", "  lead\t ", "  lead"},
        {"[General]\nkey=1\n", "missing", "   ", ""},
    };
    char pattern[] = "/tmp/korvalinth-profile-XXXXXX";
    // mkstemp writes the unique name over the X's, so the pattern must be a writable array. Only
    // the name is needed afterwards, as the file is rewritten by path.
    const int fd = ::mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const Case& c : cases) {
        // All cases share one path, so each round also depends on the reader noticing that the
        // file was replaced since the last one.
        ASSERT_TRUE(os::WriteFileAtomic(pattern, c.file.data(), c.file.size()));
        char out[64];
        const std::size_t n = os::GetProfileString("General", c.key, c.fallback, out, sizeof out, pattern);
        EXPECT_STREQ(out, c.expected) << c.key << " in " << c.file;
        EXPECT_EQ(n, std::string(c.expected).size()) << c.key;
    }
    // 19 is the length of the text without its terminator: 9 for the section, 8 for the entry and
    // 2 carriage returns.
    ASSERT_TRUE(os::WriteFileAtomic(pattern, "[General]\rcount=42\r", 19));
    EXPECT_EQ(os::GetProfileInt("General", "count", 0, pattern), 42u);
    std::remove(pattern);
}

// Read values are kept between calls; a file changed on disk is read again.
TEST(Profile, AChangedFileIsReadAgain) {
    char pattern[] = "/tmp/korvalinth-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/changing.ini";
    // Truncates and rewrites the file in place, so it stays the same file and its size goes from 8
    // bytes with k=1 to 9 with k=22.
    const auto write = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write("[s]\nk=1\n");
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 1u);
    write("[s]\nk=22\n");
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 22u) << "a new size";
    // Nine bytes, as with k=22, so the size cannot reveal this change; the replacement of the file
    // itself has to.
    const std::string same_size = "[s]\nk=33\n";
    ASSERT_TRUE(os::WriteFileAtomic(file.c_str(), same_size.data(), same_size.size()));
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 33u) << "a new file in its place";
    // Under a relative base folder too: the name is anchored once.
    char relative[] = "korvalinth-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(relative), nullptr);
    std::ofstream(std::string(relative) + "/here.ini", std::ios::binary) << "[s]\nk=44\n";
    os::SetBaseFolder(relative);
    // Were the base folder put in front twice, the file would not be found and the result would be
    // the fallback 0.
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, "here.ini"), 44u);
    // The setting outlasts this test, so it must not go on naming a folder that is about to be
    // removed.
    os::SetBaseFolder("");
    std::filesystem::remove_all(relative);
    std::filesystem::remove(file);
    // The 33 read earlier must not survive the file: once it is deleted, the fallback applies.
    EXPECT_EQ(os::GetProfileInt("s", "k", 5, file.c_str()), 5u) << "gone";
    std::filesystem::remove_all(pattern);
}

TEST(Profile, ABatchLooksAtEachFileOnceUntilItEnds) {
    char pattern[] = "/tmp/korvalinth-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/batched.ini";
    const auto write = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write("[s]\nk=1\n");
    {
        os::ProfileBatch batch;
        EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 1u);
        // The size changes here, which outside a batch is enough for the next read to return 22.
        write("[s]\nk=22\n");
        {
            os::ProfileBatch inner;
            EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 1u) << "checked once in the batch";
        }
        EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 1u) << "an inner batch ends nothing";
    }
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 22u) << "after the batch";
    {
        os::ProfileBatch next;
        // The file changes after the batch begins but before its first read, and the new value is
        // still seen. The single look therefore belongs to the first read, not to the constructor.
        write("[s]\nk=333\n");
        EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 333u) << "a new batch looks again";
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace

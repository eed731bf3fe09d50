#include "platform/os/profile.h"

#include <gtest/gtest.h>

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
        std::size_t n = os::GetProfileString(c.section, c.key, "fallback", out, sizeof out, kFile.c_str());
        EXPECT_STREQ(out, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(n, std::string(c.expected).size());
    }
}

TEST(Profile, MissingFileAndSmallSlots) {
    char out[8];
    os::GetProfileString("General", "Name", "default", out, sizeof out, "no/such/file.ini");
    EXPECT_STREQ(out, "default");
    // Truncated to the slot, always terminated.
    EXPECT_EQ(os::GetProfileString("General", "Name", "", out, 5, kFile.c_str()), 4u);
    EXPECT_STREQ(out, "Quot");
    EXPECT_EQ(os::GetProfileString("General", "Name", "", out, 0, kFile.c_str()), 0u);
    EXPECT_EQ(os::GetProfileInt("General", "number", 9, "no/such/file.ini"), 9u);
}

TEST(Profile, IntegersParsedLikeTheWindowsFunction) {
    struct Case {
        const char* key;
        int fallback;
        std::uint32_t expected;
    };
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
    EXPECT_STREQ(out, "crlf");
}

// Read values are kept between calls; a file changed on disk is read again.
TEST(Profile, AChangedFileIsReadAgain) {
    char pattern[] = "/tmp/korvalinth-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/changing.ini";
    const auto write = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write("[s]\nk=1\n");
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 1u);
    write("[s]\nk=22\n");
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 22u) << "a new size";
    const std::string same_size = "[s]\nk=33\n";
    ASSERT_TRUE(os::WriteFileAtomic(file.c_str(), same_size.data(), same_size.size()));
    EXPECT_EQ(os::GetProfileInt("s", "k", 0, file.c_str()), 33u) << "a new file in its place";
    std::filesystem::remove(file);
    EXPECT_EQ(os::GetProfileInt("s", "k", 5, file.c_str()), 5u) << "gone";
    std::filesystem::remove_all(pattern);
}

}  // namespace

/*
 * Checks which requests to open a file or web page lead to a program start, and with which
 * arguments. The fixture makes a temporary folder the base for relative paths and installs a spawn
 * handler that records each argument list instead of starting anything. Tests then compare the
 * recorded lists, or expect none after a refused request.
 */
#include <sys/stat.h>

#include "os_folder_fixture.h"
#include "platform/os/paths.h"
#include "platform/os/shell.h"

namespace {

class ShellTest : public TempFolderTest {
public:
    void SetUp() override {
        TempFolderTest::SetUp();
        os::SetBaseFolder(root);
        // Returning true reports a successful start, so the caller's own result can be tested too.
        os::SetSpawnHandler([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
        os::SetSpawnHandler(nullptr);
        os::SetBaseFolder("");
        TempFolderTest::TearDown();
    }
    std::vector<std::vector<std::string>> started;
};

TEST_F(ShellTest, InternetShortcutsOpenTheirWebAddressWithoutAShell) {
    Write("website.url", "[InternetShortcut]\r\nURL=https://example.org/a b;$(rm -rf x)\r\n");
    EXPECT_TRUE(os::ShellOpen("website.url"));
    ASSERT_EQ(started.size(), 1u);
    // One argument, passed as it stands: no shell ever sees it.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b;$(rm -rf x)"}));
}

TEST_F(ShellTest, UnusableRequestsDoNothing) {
    Write("local.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
    Write("option.url", "[InternetShortcut]\nURL=--help\n");
    Write("empty.url", "no section at all\n");
    Write("fscommand/notes.txt", "not a program");
    // Two of these were never written: play.url and trevo.exe. The others exist, but hold an
    // unusable address, are not executable or are a folder.
    for (const char* path : {"play.url", "local.url", "option.url", "empty.url", "fscommand\\trevo.exe",
                             "fscommand\\notes.txt", "fscommand"}) {
        EXPECT_FALSE(os::ShellOpen(path)) << path;
    }
    EXPECT_TRUE(started.empty());
}

TEST_F(ShellTest, WebPagesOpenOnlyForWebAddresses) {
    EXPECT_TRUE(os::OpenWebPage("https://example.org/drivers"));
    for (const char* url : {"file:///etc/passwd", "--help", "", "httpx://a"}) {
        EXPECT_FALSE(os::OpenWebPage(url)) << url;
    }
    EXPECT_FALSE(os::OpenWebPage(nullptr));
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/drivers"}}));
}

TEST_F(ShellTest, ExistingExecutablesStartByTheirPath) {
    Write("fscommand/trevo.exe", "#!/bin/sh\n");
    ::chmod((root + "/fscommand/trevo.exe").c_str(), 0755);
    EXPECT_TRUE(os::ShellOpen("fscommand\\trevo.exe"));
    ASSERT_EQ(started.size(), 1u);
    // The backslash has become a slash and the base folder stands in front.
    EXPECT_EQ(started[0], (std::vector<std::string>{root + "/fscommand/trevo.exe"}));
}

}  // namespace

// The generator writes the same working folder every time: a fresh run gives the files of the working
// folder the build wrote, byte for byte, so a build never changes the game's data behind its back. (One
// run against the build's own: under the sanitizers a run takes minutes.)
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "../../tools/datagen/output_record.h"
#include "generator_run.h"

namespace {

namespace fs = std::filesystem;
using generator_test::ReadTree;

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// The page pictures of a pack are painted from the level files its folder holds: where the build's
// folder holds other ones (a level saved in the editor, a new level), its page pictures differ by right.
std::set<std::string> FoldersWithOtherLevels(const std::map<std::string, std::string>& fresh,
                                             const std::map<std::string, std::string>& built) {
    std::set<std::string> folders;
    auto compare = [&folders](const std::map<std::string, std::string>& a,
                              const std::map<std::string, std::string>& b) {
        for (const auto& [path, bytes] : a) {
            const auto other = b.find(path);
            if (path.ends_with(".bbl") && (other == b.end() || other->second != bytes)) {
                folders.insert(FolderOf(path));
            }
        }
    };
    compare(fresh, built);
    compare(built, fresh);
    return folders;
}

TEST(Determinism, AFreshRunWritesTheWorkingFolderByteForByte) {
    generator_test::TempFolder root("determinism");
    std::string output;
    ASSERT_EQ(generator_test::RunGenerator(root.path(), &output), 0) << output;

    const std::map<std::string, std::string> fresh = ReadTree(root.path());
    const std::map<std::string, std::string> built = ReadTree(KORVALINTH_GAME_DIR);
    const auto record = built.find(datagen::kRecordName);
    ASSERT_NE(record, built.end());
    const datagen::OutputRecord written = datagen::ParseRecord(record->second);
    ASSERT_FALSE(fresh.empty());
    const std::set<std::string> other_levels = FoldersWithOtherLevels(fresh, built);
    // Only what the generator writes: a folder kept from older builds may hold files it no longer does, and
    // files changed there since (a level saved in the editor) are the build folder's own, as are the page
    // pictures painted from them.
    for (const auto& [path, bytes] : fresh) {
        if (path == datagen::kRecordName ||
            (other_levels.count(FolderOf(path)) != 0 && path.ends_with(".jpg"))) {
            continue;
        }
        const auto other = built.find(path);
        const auto entry = written.find(path);
        if (other == built.end()) {
            ADD_FAILURE() << path << " is not in the working folder of the build";
        } else if (entry != written.end() &&
                   datagen::ContentHash(other->second.data(), other->second.size()) != entry->second) {
            continue;
        } else if (other->second != bytes) {
            ADD_FAILURE() << path << " differs from the working folder of the build";
        }
    }
}

}  // namespace

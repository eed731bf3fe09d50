// Writes the four level packs, "LevelPack_N/levels/level_1.bbl" onward, and their page pictures.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "datagen.h"
#include "levels_packs.h"
#include "levels_pages.h"
#include "levels_read.h"
#include "output.h"
#include "platform/os/paths.h"

namespace datagen {

namespace {

std::string UnloadableNote(const std::string& why) {
    return "the game cannot load it: " + why + "; its page picture shows it crossed out";
}

// Added to the line naming a kept level file that the game cannot load.
std::string KeptLevelNote(const std::string& kept) {
    Level level;
    std::string why;
    if (DecodeLevel(std::vector<std::uint8_t>(kept.begin(), kept.end()), &level, &why)) {
        return "";
    }
    return "; " + UnloadableNote(why);
}

// What the pages show for each level number: the level the folder's file holds, as the game loads it,
// whether the generator wrote it or it was kept (saved in the editor). The game plays level n when the
// folder holds at least n level files and "level_n.bbl" is one of them. The first `written` files were
// just written or named as kept; a file past them that the game cannot load gets a line of its own.
std::vector<PageSlot> ReadPageSlots(const std::string& root, const std::string& folder, std::size_t written) {
    const std::string path = root + "/" + folder;
    const std::size_t files = os::FindFiles(path.c_str(), ".bbl").size();
    std::vector<PageSlot> slots(kLevelPages * kLevelsPerPage);
    for (std::size_t n = 1; n <= slots.size() && n <= files; ++n) {
        const std::string name = "level_" + std::to_string(n) + ".bbl";
        std::vector<unsigned char> bytes;
        int error = 0;
        const os::ReadStatus status = os::ReadWholeFileStatus((path + name).c_str(), bytes, error);
        if (status == os::ReadStatus::Missing) {
            continue;
        }
        PageSlot& slot = slots[n - 1];
        std::string why;
        if (status == os::ReadStatus::Failed) {
            why = std::string("cannot be read: ") + std::strerror(error);
        } else if (DecodeLevel(bytes, &slot.level, &why)) {
            slot.shows = PageSlot::Shows::Level;
            continue;
        }
        slot.shows = PageSlot::Shows::Unloadable;
        if (n > written) {
            std::printf("datagen: %s%s: %s\n", folder.c_str(), name.c_str(), UnloadableNote(why).c_str());
        }
    }
    return slots;
}

}  // namespace

int LevelsPerPack() {
    const std::size_t counts[] = {DesignPack1().size(), DesignPack2().size(), DesignPack3().size(),
                                  DesignPack4().size()};
    for (std::size_t count : counts) {
        if (count != counts[0]) {
            throw std::runtime_error("the level packs differ in length, but share their level pages");
        }
    }
    return static_cast<int>(counts[0]);
}

void WriteLevelPacks(const std::string& root) {
    const std::vector<LevelDesign> packs[] = {DesignPack1(), DesignPack2(), DesignPack3(), DesignPack4()};
    for (int p = 0; p < 4; ++p) {
        const std::string folder = "LevelPack_" + std::to_string(p + 1) + "/levels/";
        std::vector<Level> levels;
        for (const LevelDesign& design : packs[p]) {
            const std::string name = folder + "level_" + std::to_string(levels.size() + 1) + ".bbl";
            try {
                levels.push_back(design.Build());
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(name + ": " + e.what());
            }
            CheckLevel(levels.back(), name);
            WriteBytes(root, name, EncodeLevel(levels.back()), KeptLevelNote);
        }
        const std::vector<PageSlot> slots = ReadPageSlots(root, folder, levels.size());
        for (int page = 1; page <= kLevelPages; ++page) {
            WriteJpeg(root, folder + "levels_" + std::to_string(page) + ".jpg", kSheetWidth, kSheetHeight,
                      PaintLevelPage(slots, page));
        }
    }
}

}  // namespace datagen

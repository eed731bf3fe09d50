// Writes the four level packs, "LevelPack_N/levels/level_1.bbl" onward, and their page pictures.
#include <stdexcept>
#include <string>

#include "datagen.h"
#include "levels_packs.h"
#include "levels_pages.h"
#include "output.h"

namespace datagen {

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
            WriteBytes(root, name, EncodeLevel(levels.back()));
        }
        for (int page = 1; page <= kLevelPages; ++page) {
            WriteJpeg(root, folder + "levels_" + std::to_string(page) + ".jpg", kSheetWidth, kSheetHeight,
                      PaintLevelPage(levels, page));
        }
    }
}

}  // namespace datagen

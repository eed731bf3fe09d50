#pragma once
// The menu pages on which the title scene draws something of its own.

enum class ScenePageKind {
    Root,
    SavedGame,
    EndOfPack,
    Players,
    Create,
    Delete,
    CreateInfo,
    HighScore,
    Apply,
    HelpControls,
    HelpBonuses1,
    HelpBonuses2,
    HelpBonuses3,
    HelpFeatures,
    HelpBlocks,
    HelpCredits,
    LevelPage,  // one of the five level pages of `pack` (0..3)
    Other,
};

struct ScenePage {
    ScenePageKind kind = ScenePageKind::Root;
    int pack = 0;
};

// The page the menu shows now, found anew every frame from the menu's current page.
ScenePage ShownScenePage();

// The pages drawn over the field picture: the level pages of the packs present, the player, saved-game,
// end-of-pack and apply pages and the help pages.
bool ShowsBackField(const ScenePage& page, const bool pack_present[3]);

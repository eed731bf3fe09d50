#include "app/scene_page.h"

ScenePage ShownScenePage() {
    // TODO(menu issue): compare the menu's current page with the handles its builder keeps for the page
    // openers; until the menu exists every frame shows the root page.
    return {};
}

bool ShowsBackField(const ScenePage& page, const bool pack_present[3]) {
    switch (page.kind) {
        case ScenePageKind::LevelPage:
            return page.pack == 0 || (page.pack >= 1 && page.pack <= 3 && pack_present[page.pack - 1]);
        case ScenePageKind::SavedGame:
        case ScenePageKind::EndOfPack:
        case ScenePageKind::Players:
        case ScenePageKind::Create:
        case ScenePageKind::Delete:
        case ScenePageKind::CreateInfo:
        case ScenePageKind::Apply:
        case ScenePageKind::HelpControls:
        case ScenePageKind::HelpBonuses1:
        case ScenePageKind::HelpBonuses2:
        case ScenePageKind::HelpBonuses3:
        case ScenePageKind::HelpFeatures:
        case ScenePageKind::HelpBlocks:
        case ScenePageKind::HelpCredits:
            return true;
        default:
            return false;
    }
}

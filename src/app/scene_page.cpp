#include "app/scene_page.h"

#include "frontend/menu.h"

ScenePage ShownScenePage() {
    const MenuElement* shown = g_menu->current_page;
    if (shown == nullptr) {
        return {};
    }
    const MenuHandles& h = g_menu->handles;
    const struct {
        const MenuElement* opener;
        ScenePageKind kind;
    } pages[] = {
        {h.saved_game_opener, ScenePageKind::SavedGame},  {h.end_of_pack_opener, ScenePageKind::EndOfPack},
        {h.players_opener, ScenePageKind::Players},       {h.create_button, ScenePageKind::Create},
        {h.delete_button, ScenePageKind::Delete},         {h.create_info_opener, ScenePageKind::CreateInfo},
        {h.high_scores_opener, ScenePageKind::HighScore}, {h.apply_opener, ScenePageKind::Apply},
        {h.help_pages[0], ScenePageKind::HelpControls},   {h.help_pages[1], ScenePageKind::HelpBonuses1},
        {h.help_pages[2], ScenePageKind::HelpBonuses2},   {h.help_pages[3], ScenePageKind::HelpBonuses3},
        {h.help_pages[4], ScenePageKind::HelpFeatures},   {h.help_pages[5], ScenePageKind::HelpBlocks},
        {h.help_pages[6], ScenePageKind::HelpCredits},
    };
    for (const auto& page : pages) {
        if (shown == page.opener) {
            return {page.kind, 0};
        }
    }
    for (int pack = 0; pack < 4; ++pack) {
        for (const MenuElement* opener : h.level_pages[pack]) {
            if (shown == opener) {
                return {ScenePageKind::LevelPage, pack};
            }
        }
    }
    return {ScenePageKind::Other, 0};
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

/*
 * Works out which menu page is showing and whether the field picture belongs behind it.
 * ShownScenePage compares the menu's current page by pointer with the handles, first the single
 * pages and then the level pages of each pack. Its result, a kind and a pack number, is what
 * ShowsBackField judges, together with the packs present.
 */
#include "app/scene_page.h"

#include "frontend/menu.h"

ScenePage ShownScenePage() {
    // The builder's handles name each page opener, so a page is found even when its text is empty or
    // repeated in menu.ini.
    if (g_menu == nullptr || g_menu->current_page == nullptr) {
        // The default value is Root with pack 0, so no menu and no current page both read as the
        // root.
        return {};
    }
    const MenuElement* page = g_menu->current_page;
    const MenuHandles& h = g_menu->handles;
    // The table is filled on each call, so it holds the handles as they are now, not those of an
    // earlier menu.
    const struct {
        const MenuElement* opener;
        ScenePageKind kind;
    } kOpeners[] = {
        {h.saved_game_opener, ScenePageKind::SavedGame},  {h.end_of_pack_opener, ScenePageKind::EndOfPack},
        {h.players_opener, ScenePageKind::Players},       {h.create_button, ScenePageKind::Create},
        {h.delete_button, ScenePageKind::Delete},         {h.create_info_opener, ScenePageKind::CreateInfo},
        {h.high_scores_opener, ScenePageKind::HighScore}, {h.apply_opener, ScenePageKind::Apply},
        {h.help_pages[0], ScenePageKind::HelpControls},   {h.help_pages[1], ScenePageKind::HelpBonuses1},
        {h.help_pages[2], ScenePageKind::HelpBonuses2},   {h.help_pages[3], ScenePageKind::HelpBonuses3},
        {h.help_pages[4], ScenePageKind::HelpFeatures},   {h.help_pages[5], ScenePageKind::HelpBlocks},
        {h.help_pages[6], ScenePageKind::HelpCredits},
    };
    for (const auto& o : kOpeners) {
        if (o.opener != nullptr && page == o.opener) {
            return {o.kind, 0};
        }
    }
    // The pack is the row of the match: a page found in level_pages[2] gives LevelPage with pack
    // 2.
    for (int pack = 0; pack < 4; ++pack) {
        for (const MenuElement* level_page : h.level_pages[pack]) {
            if (level_page != nullptr && page == level_page) {
                return {ScenePageKind::LevelPage, pack};
            }
        }
    }
    return {ScenePageKind::Other, 0};
}

bool ShowsBackField(const ScenePage& page, const bool pack_present[3]) {
    switch (page.kind) {
        case ScenePageKind::LevelPage:
            // Pack 0 needs no presence flag, so the flags are shifted by one: pack 3 reads
            // pack_present[2]. The range test comes first and keeps the index within the three
            // entries.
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
        // Root, HighScore and Other end here, as would a new kind until it is given a case above.
        default:
            return false;
    }
}

#pragma once
// The callbacks of the menu's buttons besides the player profiles: starting play, the packs and level
// tiles, continuing, the editor, the picture link, the display settings and the exit.
#include <cstdint>

// The picture link's command, posted to the window.
constexpr std::uintptr_t kCommandImageLink = 40007;

// The level-select page of the current pack, at the page of the highest level reached.
void RefreshLevelSelectPage();

void OnPlay();
void OnStartFresh();
void OnResumeSavedGame();
void OnChoosePack1();
void OnChoosePack2();
void OnChoosePack3();
void OnChoosePack4();
void OnLevelTile();
// The level pages' play button: a new game at the checked level.
void OnStartLevel();
void OnToMainMenu();
void OnContinueGame();
void OnContinue();
void OnOpenEditor();
void OnImageLink();
void OnGraphicsBack();
void OnApplyDisplay();
void OnExitConfirm();

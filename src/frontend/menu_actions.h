#pragma once
// The callbacks of the menu's buttons besides the player profiles: starting play, the packs and level
// tiles, continuing, the editor, the picture link, the display settings and the exit.

void OnPlay();
void OnStartFresh();
void OnResumeSavedGame();
void OnChoosePack1();
void OnChoosePack2();
void OnChoosePack3();
void OnChoosePack4();
void OnLevelTile();
void OnToMainMenu();
void OnContinueGame();
void OnContinue();
void OnOpenEditor();
void OnImageLink();
void OnGraphicsBack();
void OnApplyDisplay();
void OnExitConfirm();

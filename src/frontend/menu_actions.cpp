// The menu's button actions besides the player profiles.
#include "frontend/menu_actions.h"

// TODO(saved-data issue): the saved-game page when the current player has a saved game and no game is
// paused, else the pack page when pack 2, 3 or 4 is present, else OnChoosePack1.
void OnPlay() {}

// TODO(saved-data issue): the pack page when pack 2, 3 or 4 is present, else OnChoosePack1.
void OnStartFresh() {}

// TODO(saved-data issue): the current player's saved game: level, scores, pack, lives and charge pieces,
// then StartLevel as a next level.
void OnResumeSavedGame() {}

// TODO(saved-data issue): pack p's first level page, current_pack p - 1, RefreshLevelSelectPage.
void OnChoosePack1() {}
void OnChoosePack2() {}
void OnChoosePack3() {}
void OnChoosePack4() {}

// TODO(saved-data issue): marks the clicked tile; a click on the marked tile starts its level.
void OnLevelTile() {}

// TODO(saved-data issue): back to the root page.
void OnToMainMenu() {}

// TODO(saved-data issue): level 1 of the first present pack not completed, score and lives carried on.
void OnContinueGame() {}

// TODO(saved-data issue): a paused game plays on, with the camera it had.
void OnContinue() {}

// TODO(saved-data issue): the level editor on a fresh field.
void OnOpenEditor() {}

// TODO(saved-data issue): posts the picture link's command to the game window.
void OnImageLink() {}

// TODO(saved-data issue): the applied display settings back into the three choices, then the options
// page.
void OnGraphicsBack() {}

// TODO(saved-data issue): reads the three choices and applies a changed display mode (through the apply
// page while paused).
void OnApplyDisplay() {}

// TODO(saved-data issue): gives the input devices back, saves the settings and asks the loop to quit.
void OnExitConfirm() {}

#pragma once
// The players page's callbacks: opening it, creating, deleting and choosing a profile.

void OnOpenPlayers();
void OnCreatePlayer();
void OnCreateConfirm();
void OnCreateCancel();
void OnDeletePlayer();
void OnDeleteConfirm();
void OnPlayerEntry();
void OnPlayersOk();
void OnPlayersCancel();

// The create page is shown: keys type the name there (P is then a letter, not a pause key).
bool CreatePageShown();
// One of the players pages is shown (players, create, delete, create-info), where `current_player` may
// stand on a free or a marked record until OK or cancel sets it again.
bool PlayersPagesShown();

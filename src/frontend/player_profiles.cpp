// The players page's callbacks.
#include "frontend/player_profiles.h"

// TODO(saved-data issue): the players page with the current profile marked.
void OnOpenPlayers() {}

// TODO(saved-data issue): the create page on the next free record (nothing with seven profiles).
void OnCreatePlayer() {}

// TODO(saved-data issue): creates the profile when a name was typed, adds its entry.
void OnCreateConfirm() {}

// TODO(saved-data issue): leaves the create page.
void OnCreateCancel() {}

// TODO(saved-data issue): the delete page for the marked profile.
void OnDeletePlayer() {}

// TODO(saved-data issue): deletes the marked profile, compacts the records, rebuilds the entries.
void OnDeleteConfirm() {}

// TODO(saved-data issue): marks the entry; a second click on the marked entry confirms it.
void OnPlayerEntry() {}

// TODO(saved-data issue): the marked profile becomes current.
void OnPlayersOk() {}

// TODO(saved-data issue): the previous profile becomes current again.
void OnPlayersCancel() {}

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

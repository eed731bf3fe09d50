#pragma once
// The end of a game: the score goes to the high-score table and the menu shows the table.

// The game-over display was ended by the player: the score goes to the high-score table.
void EndGame();
// The end-of-pack page's buttons: the score goes to the high-score table, the pack starts over.
void EndGameAfterPack();

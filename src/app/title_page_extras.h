#pragma once
// What the title scene adds to particular menu pages: the greeting, the player and saved-game notices,
// the end-of-pack lines and the pause texts.
#include "app/scene_page.h"

// Steps 16 to 20 and 23 to 26 of the menu frame, for the page shown (the menu draws the high-score table
// and the name entry between them).
void DrawNoticeExtras(const ScenePage& page);
void DrawLateExtras(const ScenePage& page, float dt);

#pragma once
// config.cf4 written as soon as something worth keeping changes (a profile made, chosen or deleted,
// progress or a saved game, a setting applied), so that a killed or crashed game loses at most the level
// in play. The exit page and the window's close still write it as well.

// Writes config.cf4 now; a file that cannot be written shows its message (once, until a save goes through
// again) and play goes on. Nothing is written while no save folder is named (tools and tests that run the
// game without one).
void SaveConfigAfterChange();
// Once per menu frame: a slider drag that changed a volume or a control setting is kept when the button
// comes up, once per drag.
void SaveConfigAfterSliderDrag();

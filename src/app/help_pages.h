#pragma once
// The seven help pages of the menu.
#include "app/scene_page.h"

// The machine's help-model codes the scene draws.
enum HelpModelCode {
    kHelpMill = 3,
    kHelpAirplane = 4,
    kHelpBomb = 5,
    kHelpBuilderPlane = 7,
    kHelpParachuteBlock = 8
};

// One capsule of a bonus page: its kind, where the capsule spins, its name (item of the [bonuses] texts)
// and the points of its value line. `shift` moves the capsule by that many times the Russian offset of 5.
struct BonusRow {
    int kind;
    float x;
    float y;
    float shift;
    int name_item;
    float tx;
    float ty;
    const char* points;
};

// The three bonus pages; the third has nine capsules and ends with a row of kind -1.
extern const BonusRow kBonusPages[3][10];

// The help page shown with its label "<page word>N/7"; other pages draw nothing.
void DrawHelpPage(const ScenePage& page, float dt);

// The seven help pages: controls, three pages of capsules, the flying objects, the blocks with the
// mixers, and the credits. Each page is a table of rows drawn by one loop.
#include <cstdio>

#include "app/game_app.h"
#include "app/help_pages.h"
#include "engine/graphics2d.h"
#include "platform/gfx/math.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/mixer.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;
// Full alpha, red and green with less blue, which gives a light yellow. The tables use it mostly
// for headings and labels, with white for the text under them.
constexpr gfx::Color kPale = 0xFFFFFFBB;
using gfx::kPi;

// Picks the draw call in DrawRow. The first two go through DrawText at 0.6 of the interface scale;
// the other two go through DrawMenuText, where Animated is drawn at full scale and Pulsing at 0.6.
enum class How { Text, TextCentred, MenuTextAnimated, MenuTextPulsing };

// One text of a page: item (1-based) of a text.ini section at a design position.
struct TextRow {
    int item;
    float x;
    float y;
    gfx::Color colour;
    How how = How::Text;
};

// Scales both the place and the size of a text from design units to the screen: with ui_scale_x at
// 1.25, a row at x 512 lands at 640. The item is not range-checked, so it must be at least 1 and
// lie within the section passed in.
void DrawRow(const char (*texts)[kTextSlotSize], const TextRow& row) {
    constexpr float scale = 0.6f;
    const float ux = g_gameApp.ui_scale_x;
    const float uy = g_gameApp.ui_scale_y;
    const char* text = texts[row.item - 1];
    const float x = row.x * ux;
    const float y = row.y * uy;
    switch (row.how) {
        case How::Text:
            g_graphics2D.DrawText(text, x, y, false, scale * ux, scale * uy, row.colour);
            break;
        case How::TextCentred:
            g_graphics2D.DrawText(text, x, y, true, scale * ux, scale * uy, row.colour);
            break;
        case How::MenuTextAnimated:
            g_graphics2D.DrawMenuText(false, true, text, x, y, true, ux, uy, row.colour);
            break;
        case How::MenuTextPulsing:
            g_graphics2D.DrawMenuText(true, false, text, x, y, false, scale * ux, scale * uy, row.colour);
            break;
    }
}

template <std::size_t N>
void DrawRows(const char (*texts)[kTextSlotSize], const TextRow (&rows)[N]) {
    // The row count comes from the array's type, so a row added to a table is drawn without a
    // count to update.
    for (const TextRow& row : rows) {
        DrawRow(texts, row);
    }
}

// Items 4 to 7 at x 270 and items 8 to 11 at x 490 share the heights 430 to 490, so they read as
// pairs: item 4 stands beside item 8. Moving one of a pair means moving the other.
constexpr TextRow kControls[] = {
    {1, 512, 300, kPale, How::MenuTextAnimated},
    {2, 512, 360, kWhite, How::TextCentred},
    {3, 512, 380, kWhite, How::TextCentred},
    {4, 270, 430, kPale},
    {5, 270, 450, kPale},
    {6, 270, 470, kPale},
    {7, 270, 490, kPale},
    {8, 490, 430, kWhite},
    {9, 490, 450, kWhite},
    {10, 490, 470, kWhite},
    {11, 490, 490, kWhite},
    {12, 512, 530, kPale, How::MenuTextAnimated},
    {13, 512, 590, kWhite, How::TextCentred},
    {14, 512, 610, kWhite, How::TextCentred},
};

// A model of the page of flying objects: pitch and roll in turns of pi, help-model code, place, scale.
struct FeatureModel {
    // Both angles are multiplied by pi when drawn: 0.25 becomes 45 degrees and -0.15 becomes -27
    // degrees.
    float pitch;
    float roll;
    int code;
    float x;
    float y;
    float z;
    float scale;
};

// A code may appear more than once. The three bombs step by 10 in x and by -4 in z, which sets
// them in a slanting row, and the two mills overlap in the same way with a small offset.
constexpr FeatureModel kFeatureModels[] = {
    {0.3f, -0.2f, kHelpAirplane, -58, 0, 28, 0.6f},  {0.25f, 0.25f, kHelpBuilderPlane, 90, 0, 98, 1},
    {0.25f, -0.15f, kHelpBomb, -77.5f, 0, 70, 0.7f}, {0.25f, -0.15f, kHelpBomb, -67.5f, 0, 66, 0.7f},
    {0.25f, -0.15f, kHelpBomb, -57.5f, 0, 62, 0.7f}, {0.25f, -0.15f, kHelpMill, -15, 0, 0, 0.75f},
    {0.25f, -0.15f, kHelpMill, -6, 5, 7, 0.75f},     {0.4f, 0.0f, kHelpParachuteBlock, 15, 0, 25, 0.5f},
};

// Three groups of text, headed by the pale items 1, 4 and 8. Lines within a group are 20 design
// units apart. The places are fixed by hand to suit the models above, so a model that moves needs
// its group moved too.
constexpr TextRow kFeatures[] = {
    {1, 110, 570, kPale},  {2, 110, 590, kWhite},  {3, 110, 610, kWhite},  {4, 335, 415, kPale},
    {5, 335, 435, kWhite}, {6, 335, 455, kWhite},  {7, 335, 475, kWhite},  {8, 580, 300, kPale},
    {9, 580, 320, kWhite}, {10, 580, 340, kWhite}, {11, 580, 360, kWhite},
};

// Two columns, at x 197 and x 630. A pale row opens a group and its white rows follow at steps of
// 20; item 9 is a heading with no line under it.
constexpr TextRow kBlocks[] = {
    {1, 197, 330, kPale},  {2, 197, 350, kWhite},  {3, 197, 422, kPale},   {4, 197, 442, kWhite},
    {5, 197, 462, kWhite}, {6, 197, 508, kPale},   {7, 197, 528, kWhite},  {8, 197, 548, kWhite},
    {9, 197, 598, kPale},  {10, 630, 322, kPale},  {11, 630, 342, kWhite}, {12, 630, 362, kWhite},
    {13, 630, 424, kPale}, {14, 630, 444, kWhite}, {15, 630, 464, kWhite},
};

// The credits before and after the optional line of the extra packs (item 6).
constexpr TextRow kCreditsHead[] = {
    {1, 380, 300, kWhite, How::MenuTextAnimated},
    {2, 380, 330, kPale, How::MenuTextAnimated},
    {3, 257, 379, kPale},
    {7, 305, 400, kWhite, How::MenuTextPulsing},
    {5, 280, 425, kPale},
    {8, 330, 445, kWhite, How::MenuTextPulsing},
};
// Kept out of the tables because DrawCreditsPage draws it only under a condition. Its height, 465,
// fills the gap between the head's last row at 445 and the tail's first at 485, so the rows around
// it need not move when it is left out.
constexpr TextRow kCreditsExtraPacks = {6, 350, 465, kWhite, How::MenuTextPulsing};
constexpr TextRow kCreditsTail[] = {
    {10, 380, 485, kWhite, How::MenuTextAnimated}, {11, 380, 520, kPale, How::MenuTextAnimated},
    {12, 380, 550, kPale, How::MenuTextAnimated},  {4, 400, 600, kPale},
    {9, 445, 620, kWhite, How::MenuTextPulsing},   {13, 160, 600, kPale},
    {14, 280, 620, kWhite, How::MenuTextPulsing},
};

}  // namespace

// A row holds the capsule's kind, its place in the scene, its shift, the number of its name text,
// the text's place in design units and its points. The first row draws kind 8 at (-67, 12) and its
// name, item 2, at (257, 306). Scene and text places are separate, so moving a capsule means
// changing both pairs. The points are a string because one row shows "?".
const BonusRow kBonusPages[3][10] = {
    {{8, -67, 12, 0, 2, 257, 306, "150"},
     {9, -19, -2.5f, 0, 3, 167, 374, "250"},
     {10, -67, -17, 0, 4, 257, 442, "250"},
     {11, -22, -31.5f, 0, 5, 167, 510, "150"},
     {1, -67, -46, 0, 6, 257, 578, "500"},
     {5, 12.5f, 11, 0, 14, 625, 306, "400"},
     {15, 54.5f, -3.5f, 0, 13, 550, 374, "450"},
     {0, 12.5f, -18, 0, 15, 625, 442, "500"},
     {14, 38.5f, -32.5f, 0, 12, 550, 510, "1000"},
     {4, 12.5f, -47, 0, 16, 625, 578, "300"}},
    {{12, -67, 12, 0, 7, 257, 306, "750"},
     {7, -38, -3.5f, 1, 8, 182, 374, "200"},
     {6, -67, -18, 0, 9, 257, 442, "350"},
     {3, -41, -32.5f, 1, 10, 182, 510, "250"},
     {20, -67, -47, 0, 22, 257, 578, "400"},
     {13, 12.5f, 12.5f, 0, 17, 625, 306, "2000"},
     {2, 39.5f, -3.5f, 0, 18, 550, 374, "300"},
     {17, 12.5f, -18, 0, 19, 625, 442, "750"},
     {19, 47.5f, -32.5f, 3, 20, 550, 510, "1000"},
     {16, 12.5f, -47, 0, 21, 625, 578, "?"}},
    // The third page has nine capsules; its tenth row is unused (kind -1).
    {{22, -64, 11.5f, 0, 24, 267, 306, "1250"},
     {21, -39, -2, 0, 23, 182, 374, "800"},
     {27, -66, -16.5f, 0, 29, 267, 442, "700"},
     {23, -38, -31.5f, 1, 25, 182, 510, "2000"},
     {18, -66, -46, 0, 11, 267, 578, "1000"},
     {25, 12.5f, 14, 0, 28, 625, 306, "600"},
     {24, 39.5f, -2.5f, 1, 26, 540, 374, "3000"},
     {28, 12.5f, -17, 0, 30, 625, 442, "500"},
     {26, 38.5f, -31, 1, 27, 540, 510, "750"},
     {-1, 0, 0, 0, 0, 0, 0, ""}},
};

namespace {

// Draws one capsule page; index picks the table and must be 0 to 2. The models are drawn in a
// first pass over the rows and the texts in a second.
void DrawBonusPage(int index, float dt) {
    GameApp& app = g_gameApp;
    g_cameraYaw = 0.0f;
    g_cameraPitch = 0.0f;
    g_cameraRoll = 0.0f;
    g_cameraDistance = -201.0f;
    // Turns the camera values set above into the view, so it has to come after them and before the
    // models are drawn.
    app.SetupCamera();
    g_bonusLegend.Update(app.device, dt, true);
    // The Russian names are longer: some capsules stand further right.
    const float offset = app.english ? 0.0f : 5.0f;
    const float scale = index == 2 ? 1.1f : 1.15f;
    for (const BonusRow& row : kBonusPages[index]) {
        if (row.kind >= 0) {
            // The shift counts steps of the offset: a row at x 47.5 with shift 3 stays there in
            // English and moves to 62.5 otherwise. A shift of 0 keeps the capsule in place in both
            // cases.
            g_bonusLegend.DrawKindAt(app.device, row.x + row.shift * offset, row.y, 0.0f, row.kind, scale);
        }
    }
    const float ux = app.ui_scale_x;
    const float uy = app.ui_scale_y;
    const auto& bonus = g_currentGame.bonus_texts;
    for (const BonusRow& row : kBonusPages[index]) {
        if (row.kind < 0) {
            continue;
        }
        // Name items count from 1, so item 2 reads bonus[1]. The first text, bonus[0], is no name:
        // it is the lead-in put before the points on the line below.
        g_graphics2D.DrawText(bonus[row.name_item - 1], row.tx * ux, row.ty * uy, false, 0.6f * ux, 0.6f * uy,
                              kWhite);
        // Texts are at most 254 characters: the line is never cut.
        char value[300];
        std::snprintf(value, sizeof value, "%s%s", bonus[0], row.points);
        // The value stands 20 design units under the name: a name at 306 has its points at 326.
        g_graphics2D.DrawText(value, row.tx * ux, (row.ty + 20.0f) * uy, false, 0.6f * ux, 0.6f * uy, kPale);
    }
}

// Sets one view for the whole page, advances the models' motion by dt, then draws the models and
// after them the texts.
void DrawFeaturesPage(float dt) {
    g_cameraYaw = 0.0f;
    g_cameraPitch = 0.3f * kPi;
    g_cameraRoll = -0.2f * kPi;
    g_cameraDistance = -104.0f;
    g_gameApp.SetupCamera();
    g_machine.help_clock += dt;
    // Moves the sway back and forth between minus and plus its limit. It is stepped once per
    // frame, before the loop, so the models of one frame share the same sway.
    Graphics2D::BounceValue(g_machine.sway_direction, -g_machine.sway_limit, g_machine.sway_limit,
                            g_machine.sway_rate, g_machine.sway, dt);
    // Each model turns by its own pitch and roll while the view stays.
    for (const FeatureModel& m : kFeatureModels) {
        // SetupCamera is not called again, so these angles do not change the view set above. They
        // stay in the globals after the loop, which is why the pages with models set their own
        // yaw, pitch and roll before they draw.
        g_cameraPitch = m.pitch * kPi;
        g_cameraRoll = m.roll * kPi;
        g_machine.DrawHelpModel(m.x, m.y, m.z, m.code, m.scale);
    }
    DrawRows(g_currentGame.feature_texts, kFeatures);
}

void DrawBlocksPage(float dt) {
    g_cameraYaw = 0.0f;
    g_cameraPitch = 0.0f;
    g_cameraRoll = 0.0f;
    g_cameraDistance = -201.0f;
    g_gameApp.SetupCamera();
    // Has to come before the pitch changes below, because the blocks are meant to be drawn with
    // the level angles set above.
    g_playField.DrawHelpBlocks(dt);
    // The mixers turn under a steeper pitch in the same view.
    g_cameraPitch = 0.4f * kPi;
    gfx::Device* device = g_gameApp.device;
    // The help page has its own set of mixers, apart from those of the play field, so showing it
    // during a pause does not advance the mixers of the paused game.
    g_helpMixers.Update(device, dt, false);
    g_helpMixers.Draw(device);
    DrawRows(g_currentGame.block_texts, kBlocks);
}

// Uses no camera: the page is made of texts and two logos, placed in design units and scaled like
// the rows.
void DrawCreditsPage() {
    GameApp& app = g_gameApp;
    const float ux = app.ui_scale_x;
    const float uy = app.ui_scale_y;
    const auto& credits = g_currentGame.credit_texts;
    DrawRows(credits, kCreditsHead);
    g_graphics2D.DrawSprite(g_graphics2D.developer_logo, 580.0f * ux, 295.0f * uy, 0.45f * ux, 0.45f * uy,
                            kWhite);
    g_graphics2D.DrawSprite(g_graphics2D.publisher_logo, 580.0f * ux, 475.0f * uy, 0.45f * ux, 0.45f * uy,
                            kWhite);
    // Either of the two packs is enough to show the line; entry 0 is not asked.
    if (app.pack_present[1] || app.pack_present[2]) {
        DrawRow(credits, kCreditsExtraPacks);
    }
    DrawRows(credits, kCreditsTail);
}

// The page's number in the help chain, 0 for other pages.
int HelpNumber(ScenePageKind kind) {
    // The number serves twice in DrawHelpPage: it chooses the drawing and is printed in the page
    // label. A new help page needs a case here, one there, and a new total in the label.
    switch (kind) {
        case ScenePageKind::HelpControls:
            return 1;
        case ScenePageKind::HelpBonuses1:
            return 2;
        case ScenePageKind::HelpBonuses2:
            return 3;
        case ScenePageKind::HelpBonuses3:
            return 4;
        case ScenePageKind::HelpFeatures:
            return 5;
        case ScenePageKind::HelpBlocks:
            return 6;
        case ScenePageKind::HelpCredits:
            return 7;
        default:
            return 0;
    }
}

}  // namespace

// Draws the help page that belongs to the given scene page and then its page label. For a page of
// another kind it returns at once and leaves the camera and the screen untouched.
void DrawHelpPage(const ScenePage& page, float dt) {
    const int number = HelpNumber(page.kind);
    if (number == 0) {
        return;
    }
    switch (number) {
        case 1:
            DrawRows(g_currentGame.info_texts, kControls);
            break;
        case 2:
        case 3:
        case 4:
            // Numbers 2 to 4 become table indexes 0 to 2.
            DrawBonusPage(number - 2, dt);
            break;
        case 5:
            DrawFeaturesPage(dt);
            break;
        case 6:
            DrawBlocksPage(dt);
            break;
        default:
            // Only number 7 gets here: 0 has returned above and HelpNumber gives nothing higher.
            DrawCreditsPage();
            break;
    }
    GameApp& app = g_gameApp;
    char label[300];
    // The third page, for example, ends its label with "3/7". The total is fixed in the format
    // string.
    std::snprintf(label, sizeof label, "%s%d/7", g_currentGame.version_texts[8], number);
    g_graphics2D.DrawText(label, (app.english ? 860.0f : 830.0f) * app.ui_scale_x, 295.0f * app.ui_scale_y,
                          false, 0.6f * app.ui_scale_x, 0.6f * app.ui_scale_y, kPale);
}

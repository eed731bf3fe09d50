#pragma once
// What the field, the debris, the towers and the machine are drawn with besides their models: the
// textures of the 2-D graphics they use and the texture key that picks an atlas cell once per run.
#include "engine/texture_matrix.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

// A null texture draws untextured (the stage reads white). Filled from g_graphics2D's textures at
// start-up and after a device reset (ShareSceneTextures).
struct SceneTextures {
    gfx::Texture* bt_1 = nullptr;  // block atlas, 8 x 8 cells
    gfx::Texture* bt_2 = nullptr;  // second block atlas
    gfx::Texture* pb = nullptr;    // indestructible block: a strip of 8 rows
    gfx::Texture* water = nullptr;
    gfx::Texture* pad = nullptr;
    gfx::Texture* base = nullptr;  // towers on even levels
    gfx::Texture* base_1 = nullptr;
    gfx::Texture* radar = nullptr;
    gfx::Texture* sprite = nullptr;  // point sprites
};

extern SceneTextures g_sceneTextures;

// The texture key blocks and debris remember so that runs of one texture set it once.
struct TextureKey {
    int cell_x = -1;
    int cell_y = -1;
    int file = 0;
    bool operator==(const TextureKey&) const = default;
};

// The materials of block passes 1 and 2 (the block's own is pass 0's), made once from the machine's
// colours: light grey for a slider's arrow, yellow and lavender for second parts, green for third.
struct BlockPassMaterials {
    gfx::Material light_grey{}, yellow{}, lavender{}, green{};
};
const BlockPassMaterials& BlockPassMaterialSet();

// The states blocks are drawn in (blended, specular, textured by cell, first atlas), and back.
void SetBlockDrawStates(gfx::Device* device);
void RestoreBlockDrawStates(gfx::Device* device);
// Sets the texture and transform of a block-textured surface unless `key` already names it, and
// updates the key: water (87) scrolls with `water_matrix`; the indestructible strip (86) leaves a key
// that no surface has, so the next one sets its texture again; any other cell is one of the atlases.
void SetBlockTexture(gfx::Device* device, TextureKey& key, int cell_x, int cell_y, int file,
                     gfx::Matrix& water_matrix);
// The two halves of SetBlockTexture: the texture and transform of the cell, set whatever the key says,
// and the key remembered after a surface of `cell` set them.
void ApplyBlockTexture(gfx::Device* device, const TextureKey& cell, gfx::Matrix& water_matrix);
TextureKey KeyAfterSetting(const TextureKey& key, const TextureKey& cell);
// Water, whose texture scrolls from frame to frame.
bool IsScrollingTexture(const TextureKey& cell);

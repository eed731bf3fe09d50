/*
 * Copies texture entries from g_graphics2D into g_sceneTextures; after a reload the copies are
 * stale until ShareSceneTextures runs again.
 */
#include "app/init_game_textures.h"

#include "engine/graphics2d.h"
#include "play/world/field_drawing.h"

void ShareSceneTextures() {
    const Graphics2D& g = g_graphics2D;
    SceneTextures& t = g_sceneTextures;
    t.bt_1 = g.bt_1;
    t.bt_2 = g.bt_2;
    t.pb = g.pb;
    t.water = g.water;
    t.pad = g.pad;
    t.base = g.base;
    t.base_1 = g.base_1;
    t.radar = g.radar;
    t.sprite = g.sprite;
}

void UnshareSceneTextures() {
    // Replaces the whole table, so fields added later are reset too.
    g_sceneTextures = SceneTextures{};
}

#pragma once
// The textures of the 2-D graphics that the scene's drawing code reads through its own tables.

// Points the scene's texture tables at g_graphics2D's textures; after every texture load.
void ShareSceneTextures();
// Clears them when the textures are released for good.
void UnshareSceneTextures();

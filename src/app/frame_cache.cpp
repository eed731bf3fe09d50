/*
 * Releases the kept play scene and the three backdrop textures, which Frame needs done before it
 * resets the device.
 */
#include "app/frame_cache.h"

FrameCache g_frameCache;

void FrameCache::Release() {
    kept_scene.Release();
    for (gfx::Texture*& t : backdrops) {
        gfx::SafeRelease(t);
    }
}

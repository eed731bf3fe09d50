#pragma once
// The scene light and the camera's view and projection.
#include "platform/gfx/device.h"

// The one light of every scene.
extern gfx::Light g_sceneLight;

// The light record's defaults (white, range 1000), with lighting switched on.
void InitSceneLight();

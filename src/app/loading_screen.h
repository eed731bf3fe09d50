#pragma once
// The fade of the finished loading picture on the first frames of the main loop (GameApp::RunLoadingFade).

// The grey level of the loading fade; it falls once, from 255, and is never reset.
extern float g_loadingFadeLevel;

#pragma once
// The loading picture: its bar fills 25.6 texels per loading step, the whole 256 at step 10.

constexpr int kLoadingSteps = 10;

// The grey level of the loading fade; it falls once, from 255, and is never reset.
extern float g_loadingFadeLevel;

// One frame of the loading picture at `step`, with the textures of g_graphics2D, at full brightness.
void ShowGameLoadingStep(int step);

// Texels of the bar filled at `step`.
constexpr int LoadingBarWidth(int step) {
    return static_cast<int>(static_cast<float>(step) * 25.6f);
}

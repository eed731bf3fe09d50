#pragma once
// The application's side of the shell: each request runs the application's own routine.
#include "state/shell.h"

class GameShell final : public Shell {
public:
    void LoseLife() override;
    void StartLevel() override;
    void TogglePause() override;
    void RecreateDevice() override;
    void OpenEditor() override;
    float UpdateFrameRate() override;
};

// What GameApp's constructor installs as g_shell.
extern GameShell g_gameShell;

#pragma once
// What the rooms below the application ask of it: the play a lost life; the menu a level's start, the
// end of a pause, a new device and the editor; the editor its frame rate. The application implements it
// and installs it as its object is made; the rooms below call through g_shell and so never include it.
class Shell {
public:
    // The last ball is lost: serve the next or end the game.
    virtual void LoseLife() = 0;
    // A new game (from the menu) or the next level of the current pack.
    virtual void StartLevel() = 0;
    // The pause keys' toggle between play (or the editor) and the pause menu.
    virtual void TogglePause() = 0;
    // The display settings changed: the device is made again in the chosen mode, with all it holds.
    virtual void RecreateDevice() = 0;
    // The level editor on a new level of the first pack; the game in progress is given up.
    virtual void OpenEditor() = 0;
    // Counts a frame; the frames per second, renewed about once a second.
    virtual float UpdateFrameRate() = 0;

protected:
    ~Shell() = default;
};

extern Shell* g_shell;

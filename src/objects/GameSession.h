#pragma once
#include <string>

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// Which screen has the keyboard, the mouse and the pad this frame.
enum class InputOwner
{
    Game,
    Editor,
    PauseMenu,
    Cheats,
    ExitDialog,
    NewGameDialog,
};

/// What the game asks of the session it runs in: who the player is, whether play is held, the cheats' god
/// mode, and which screen has the input. The editor and the menus set it; game code only reads it, so the
/// game never needs the editor to build or to be tested.
class GameSession
{
public:
    /// The one session of this process; it lives until the process ends.
    static GameSession& Current();

    /// Closes every screen and clears god mode, as at the start of a run; the player and `running` stay.
    void Reset();
    /// The screen that takes input now: the exit question first, then a new game's question, the cheats, the
    /// pause menu, the editor.
    InputOwner Input() const;
    /// True while the game's own widgets (menu buttons, sliders, checkboxes) take clicks.
    bool WidgetsTakeClicks() const { return Input() == InputOwner::Game; }
    /// True while the game's controls reach the player: no screen is over the game, or the editor runs it.
    bool GameTakesInput() const;
    /// True while play is held: the pause menu is open, or the editor is open and not running the game.
    bool GameHeld() const { return pauseMenuOpen || (editorOpen && !editorPlaying); }

    /// The player object of the loaded level, or null; not owned, cleared by the player when it is deleted.
    Objects::GameObject* player = nullptr;
    /// The cheats' god mode: the player stays a dragon and takes no harm.
    bool godMode = false;
    /// The pause menu is open: play is held and dt reads 0.
    bool pauseMenuOpen = false;
    bool cheatsOpen = false;
    /// The editor's window is shown: the level is the designer's, and level triggers stay quiet.
    bool editorOpen = false;
    /// The designer runs the game under the open editor ("Play", F5); otherwise the editor holds it.
    bool editorPlaying = false;
    /// "Exit?" is asked.
    bool exitRequested = false;
    /// "Start a new game?" is asked while this names the level a new game would start in.
    std::string newGameLevel;
    /// True when this frame's input went to a menu or dialog over the game (set as the UI step starts), so a
    /// press made there does not also act in the game, even the press that closed the menu.
    bool uiTookInput = false;
    /// True from the end of start-up until the run is over; cleared only to leave the loop after the frame.
    bool running = false;
};

} // namespace Vantri

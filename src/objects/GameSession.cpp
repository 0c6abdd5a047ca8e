/*
 * Holds the process's one set of screen flags and reduces them, by a fixed priority, to a single
 * input owner that decides whether the game gets input.
 */
#include "objects/GameSession.h"

namespace Vantri
{

GameSession& GameSession::Current()
{
    static GameSession session;
    return session;
}

void GameSession::Reset()
{
    godMode = false;
    pauseMenuOpen = false;
    cheatsOpen = false;
    editorOpen = false;
    editorPlaying = false;
    exitRequested = false;
    newGameLevel.clear();
    uiTookInput = false;
}

InputOwner GameSession::Input() const
{
    if (exitRequested)
    {
        return InputOwner::ExitDialog;
    }
    if (!newGameLevel.empty())
    {
        return InputOwner::NewGameDialog;
    }
    if (cheatsOpen)
    {
        return InputOwner::Cheats;
    }
    if (pauseMenuOpen)
    {
        return InputOwner::PauseMenu;
    }
    return editorOpen ? InputOwner::Editor : InputOwner::Game;
}

bool GameSession::GameTakesInput() const
{
    const InputOwner owner = Input();
    // A pause menu opened while the editor is playing makes the owner PauseMenu, so editorPlaying
    // alone does not let input through.
    return owner == InputOwner::Game || (owner == InputOwner::Editor && editorPlaying);
}

} // namespace Vantri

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
    exitRequested = false;
    uiTookInput = false;
}

InputOwner GameSession::Input() const
{
    if (exitRequested)
    {
        return InputOwner::ExitDialog;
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

} // namespace Vantri

#pragma once

namespace Vantri
{

class Editor;

/// "Play from Here": puts the player somewhere in the level and runs the game under the editor, to try a
/// part of the level without playing up to it. The player is moved as the game moves it, not as an edit, so
/// the authored level (what a save writes) keeps the player where the designer placed it.
class PlayFromHere
{
public:
    /// F6: the player goes to the mouse.
    static void AtMouse(Editor& editor);
    /// The menu item (the mouse is on the menu then): the player goes to the centre of the view.
    static void AtViewCentre(Editor& editor);

private:
    static void Start(Editor& editor, float x, float y);
};

} // namespace Vantri

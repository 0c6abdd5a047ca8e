#pragma once
#include <string>

#include "objects/GameObject.h"

namespace Vantri
{
class GameObjectClickedEvent;
}

namespace Vantri::Objects
{

/// A tick box bound to the entry "variable" of `CheckboxValues`. A click flips it and wiggles the box for
/// 0.8 s, during which further clicks are ignored. Every checkbox keeps the window's mode in step with the
/// "fullscreen" entry; the "fullscreen" box shows the window's real mode whatever changed it (F11 too) and
/// stores that mode in the video settings when it goes away.
class Checkbox : public GameObject
{
public:
    /// A box at (x, y), ticked or not, with the model "Checkbox" and a 1 x 1 collider that never collides.
    /// It does not listen for clicks: only clones (the boxes in a level) do.
    Checkbox(float x = 0.0f, float y = 0.0f, bool ticked = false);
    /// Stops listening; the "fullscreen" box records its value for the next start.
    ~Checkbox() override;

    /// A listening box at this one's position, ticked alike, with its colours and wiggle (not its
    /// "variable"); owned by the caller.
    GameObject* Clone() const override;
    /// First frame: the value from its entry. Then the window mode, the wiggle and the box with its tick.
    void Update() override;
    /// A click on this box flips it, unless it is still wiggling.
    void OnClicked(GameObjectClickedEvent& event);
    /// Flips the box and its entry and starts the wiggle, unless it is still wiggling (a click, or Enter
    /// on the focused box).
    void Toggle();

    /// The wiggle's angle in degrees with `timer` seconds of it left: 0 once it is over.
    static float WiggleAngle(float timer, float maxRotation);

    bool initialised = false;
    bool ticked = false;
    float wiggleTimer = 0.0f;

private:
    void ApplyWindowMode() const;
    /// The window's mode now, or `fallback` without a window.
    static bool WindowIsFullscreen(bool fallback);
    void DrawBox();
};

} // namespace Vantri::Objects

#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "interface/TextGO.h"

namespace Vantri
{
class BaseEvent;
class GameObjectClickedEvent;
} // namespace Vantri

namespace Vantri::Objects
{

/// A menu button: its "text" on a paper label sized to the text, lighter until the mouse is over it or it has
/// the menu's focus. A click (or Enter on it) plays the sound named by "sound" and switches to the game
/// state "changeGamestate" ("QUIT" asks "Exit?"). Clicks are ignored while the editor or a UI dialog is open.
class Button : public TextGO
{
public:
    /// A button at (x, y) with the model "Button" and a collider that never collides; listens for clicks.
    Button(float x = 0.0f, float y = 0.0f);
    /// Stops listening for clicks.
    ~Button() override;

    /// A button at this one's position with its text, alignment, target and sound; owned by the caller.
    GameObject* Clone() const override;
    /// Hover colour, the label and its text, and the click box resized to the text.
    void Update() override;
    /// A click on this button: its sound, then the state change or the exit question. "CONTINUE" resumes the
    /// game in progress, "SPEED" steps the game speed, and a button with "newGame" "ask" asks before a new
    /// game replaces the one in progress.
    virtual void OnClicked(GameObjectClickedEvent& event);
    /// What a click does: the sound, then the state change or the exit question. The state change deletes
    /// this button.
    void Press();
    /// The game state a press switches to ("QUIT" for the exit question).
    std::string Target() const { return StringOr("changeGamestate"); }

    /// The effect a click plays for `sound` ("bookopen", "bookclose", "pageturn", else the title click),
    /// chosen at random inside the named run.
    static int EffectFor(const std::string& sound);
    /// True when the world point (mx, my) is over a label of `length` characters at `position` with `scale`
    /// and `alignment`.
    static bool Covers(float mx, float my, glm::vec2 position, glm::vec2 scale, std::size_t length,
                       std::int32_t alignment);
    /// The unscaled click box's centre offset for a label of `length` characters with `alignment`; the box
    /// is 0.7 * length wide and 1.4 high.
    static glm::vec2 BoxOffset(std::size_t length, std::int32_t alignment);

protected:
    /// A widget named "Button" at (x, y) drawn with `modelName`, with a 1 x 1 collider that never collides.
    Button(float x, float y, const std::string& modelName);
    /// The click listener for this object (a slider subscribes it once more for its own use).
    void ListenForClicks();

private:
    static void OnClickEvent(void* self, BaseEvent* event);
    /// Buttons that show a setting or a game in progress: "SPEED" names the assist's game speed; "CONTINUE"
    /// leaves the menu when there is no game to continue.
    void ShowSetting();
    /// The assist's next game speed (100, 80, 60 %, then round again), in effect at once and kept.
    static void NextGameSpeed();
    /// Leaves the menu and moves the buttons below it in its column up by one row.
    void HideAndCloseTheGap();

    bool hidden = false;
};

} // namespace Vantri::Objects

#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace Vantri
{

struct ScreenView;

namespace Objects
{
class GameObject;
}

/// Selecting with a rectangle dragged from empty space: armed by a press of the left button that no object
/// takes, drawn once the pointer has moved beyond a click's wobble, and on release it gives the objects
/// wholly inside it.
class RectangleSelect
{
public:
    /// Pixels the pointer must move from the press before a rectangle counts (less is a plain click).
    static constexpr int minimumDrag = 4;

    /// The left button went down at window pixel (x, y) where the editor may select.
    void Arm(int x, int y);
    /// An object took the press after all, or the editor closed: no rectangle.
    void Disarm() { armed = false; }
    /// The pointer is now at window pixel (x, y).
    void Track(int x, int y);
    /// True from the press until the release or `Disarm`.
    bool Armed() const { return armed; }
    /// True while armed and dragged beyond a click's wobble: the rectangle shows and will select.
    bool Dragged() const;
    /// Ends the rectangle at the button's release: the objects of `objects` wholly inside it, seen through
    /// `view`; empty when it was not armed or not dragged.
    std::vector<Objects::GameObject*> Finish(const std::vector<Objects::GameObject*>& objects,
                                             const ScreenView& view);
    /// Draws the rectangle over the game picture while it is dragged; needs a UI frame in progress.
    void Draw() const;

    /// The objects of `objects` whose collider box (at its absolute scale) lies wholly inside the world
    /// rectangle with corners `a` and `b` (any two opposite corners); objects without a transform or a
    /// collider cannot be picked and are never inside.
    static std::vector<Objects::GameObject*> Inside(const std::vector<Objects::GameObject*>& objects,
                                                    glm::vec2 a, glm::vec2 b);

private:
    bool armed = false;
    glm::ivec2 start{0};
    glm::ivec2 end{0};
};

} // namespace Vantri

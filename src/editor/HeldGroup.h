#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The other selected objects carried along while one of them is dragged: each keeps its offset from the
/// grabbed object and hangs without gravity until it is let go.
class HeldGroup
{
public:
    /// Takes hold of every one of `objects` but `grabbed`, keeping its offset from `grabbed`; each loses its
    /// gravity and motion until let go. Anything held before is let go first.
    void Take(const std::vector<Objects::GameObject*>& objects, const Objects::GameObject& grabbed);
    /// The grabbed object is now at (x, y): every held object goes to its offset from there and hangs still.
    void Follow(float x, float y) const;
    /// Lets every held object go, giving each the gravity it had.
    void LetGo();
    /// Stops holding `object` without touching it: it is being freed.
    void Forget(const Objects::GameObject* object);
    /// True when `object` is held; `gravity` then receives the gravity it had before.
    bool Holds(const Objects::GameObject* object, bool& gravity) const;
    /// True when nothing is held.
    bool Empty() const { return held.empty(); }

private:
    struct Held
    {
        Objects::GameObject* object = nullptr;
        glm::vec2 offset{0.0f};
        bool gravity = false;
    };
    std::vector<Held> held;
};

} // namespace Vantri

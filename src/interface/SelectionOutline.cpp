/*
 * Draws an editor selection as four sides and one diagonal, taking the corners from the collider's
 * local edges and letting a matrix built from the transform place them in the world.
 */
#include "interface/SelectionOutline.h"

#include <utility>

#include "graphics/GraphicsManager.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

void OutlineSelectedBox(const GameObject& object)
{
    const auto* collider = GetCollider(&object);
    const auto* transform = GetTransform(&object);
    GraphicsManager* graphics = GraphicsManager::Find();
    if (!object.selected || !collider || !transform || !graphics)
    {
        return;
    }
    const glm::vec3 p = transform->GetPosition();
    const glm::vec3 s = transform->GetAbsScale();
    // The edges stay unscaled because this matrix scales them first and then moves them: a right
    // edge of 0.5 with scale 4 at x 10 lands at 12.
    Matrix4 m = Multiply(Translation4(p.x, p.y), Scale4(s.x, s.y));
    // Set after the product, so the scale does not touch the depth.
    m[11] = LayerDepth(2);
    const Colour blue{0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec2 a{collider->Left(), collider->Bottom()};
    const glm::vec2 b{collider->Right(), collider->Bottom()};
    const glm::vec2 c{collider->Right(), collider->Top()};
    const glm::vec2 d{collider->Left(), collider->Top()};
    // The box as its two triangles, edges only, so the widget stays visible under the outline.
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}, {a, c}})
    {
        graphics->DrawWorldLine(from, to, blue, m);
    }
}

} // namespace Vantri::Objects

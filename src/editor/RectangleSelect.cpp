/*
 * Turns a mouse drag into a set of objects. Arm fixes the first corner, Track moves the opposite
 * one, and Finish converts both from window pixels to world coordinates and lets Inside test the
 * collider boxes. Draw and Finish share the Dragged test, so a rectangle that was too small to
 * show selects nothing.
 */
#include "editor/RectangleSelect.h"

#include <algorithm>
#include <cstdlib>

#include <glm/common.hpp>
#include <imgui.h>

#include "engine/ScreenView.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

constexpr ImU32 edgeColour = IM_COL32(90, 160, 255, 230);
constexpr ImU32 fillColour = IM_COL32(90, 160, 255, 40);

} // namespace

void RectangleSelect::Arm(int x, int y)
{
    armed = true;
    // Both corners start on the same pixel, so a press without movement measures as no drag.
    start = {x, y};
    end = start;
}

void RectangleSelect::Track(int x, int y)
{
    if (armed)
    {
        end = {x, y};
    }
}

bool RectangleSelect::Dragged() const
{
    // Either axis is enough: a move of (4, 0) is a drag, while (3, 3) is still a click.
    return armed && (std::abs(end.x - start.x) >= minimumDrag || std::abs(end.y - start.y) >= minimumDrag);
}

std::vector<Objects::GameObject*> RectangleSelect::Finish(const std::vector<Objects::GameObject*>& objects,
                                                          const ScreenView& view)
{
    // Read before disarming, because Dragged is false once `armed` is cleared.
    const bool dragged = Dragged();
    armed = false;
    if (!dragged)
    {
        return {};
    }
    const glm::vec3 a = ScreenToWorld(static_cast<float>(start.x), static_cast<float>(start.y), view);
    const glm::vec3 b = ScreenToWorld(static_cast<float>(end.x), static_cast<float>(end.y), view);
    return Inside(objects, {a.x, a.y}, {b.x, b.y});
}

void RectangleSelect::Draw() const
{
    if (!Dragged())
    {
        return;
    }
    // The drag may run in any direction: from (200, 50) to (120, 90) the box drawn is (120, 50) to
    // (200, 90).
    const ImVec2 from(static_cast<float>(std::min(start.x, end.x)),
                      static_cast<float>(std::min(start.y, end.y)));
    const ImVec2 to(static_cast<float>(std::max(start.x, end.x)),
                    static_cast<float>(std::max(start.y, end.y)));
    ImDrawList* drawing = ImGui::GetBackgroundDrawList();
    drawing->AddRectFilled(from, to, fillColour);
    drawing->AddRect(from, to, edgeColour, 0.0f, ImDrawFlags_None, 2.0f);
}

std::vector<Objects::GameObject*> RectangleSelect::Inside(const std::vector<Objects::GameObject*>& objects,
                                                          glm::vec2 a, glm::vec2 b)
{
    // Sorting each axis separately accepts any two opposite corners, also when the conversion to
    // world coordinates flips an axis.
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 high = glm::max(a, b);
    std::vector<Objects::GameObject*> inside;
    for (Objects::GameObject* object : objects)
    {
        const Objects::Components::Collider* collider = Objects::GetCollider(object);
        const Objects::Components::Transform* transform = Objects::GetTransform(object);
        if (!object || !collider || !transform)
        {
            continue;
        }
        // The box a click finds the object by, so what the rectangle takes is what a click could.
        const glm::vec3 scale = transform->GetAbsScale();
        const glm::vec3 position = transform->GetPosition();
        const glm::vec2 centre{position.x + collider->GetOffset().x * scale.x,
                               position.y + collider->GetOffset().y * scale.y};
        const glm::vec2 half{collider->GetWidth() * scale.x / 2.0f, collider->GetHeight() * scale.y / 2.0f};
        // Touching edges count as inside. With position 10, offset 1, width 4 and scale 2 on one
        // axis, the centre is 12 and the half size 4, so the box spans 8 to 16: a rectangle from 8
        // to 16 takes it, one from 9 to 16 does not.
        if (centre.x - half.x >= low.x && centre.x + half.x <= high.x && centre.y - half.y >= low.y &&
            centre.y + half.y <= high.y)
        {
            inside.push_back(object);
        }
    }
    return inside;
}

} // namespace Vantri

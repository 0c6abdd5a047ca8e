/*
 * Turns a mouse drag into a percent and the percent into an audio volume. A click sets the grab
 * flag and the release listener clears it; in between, Update maps the mouse's world x through
 * TravelOf and PercentAt into the stored percent. Nudge changes the same stored value, which
 * DrawPieces reads to place the handle and Update multiplies by the maximum for ApplyVolume. The
 * release listener is added in Clone, not in the constructor.
 */
#include "interface/Slider.h"

#include <algorithm>
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/Trace.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "input/InputManager.h"
#include "interface/MenuFocus.h"
#include "interface/SelectionOutline.h"
#include "interface/WidgetClicks.h"
#include "objects/Collider.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
constexpr std::int32_t widgetLayer = 5;
const char* const percentKey = "current percent";
const char* const maximumKey = "max value";
const char* const settingKey = "setting";

// The listener holds a bare pointer to the slider, so the subscription must end before the slider
// is destroyed.
void OnRelease(void* self, BaseEvent* event)
{
    if (const auto* mouse = dynamic_cast<const MouseEvent*>(event))
    {
        static_cast<Slider*>(self)->OnMouse(*mouse);
    }
}
} // namespace

Slider::Slider(float x, float y) : Button(x, y, "Slider")
{
    name = "Slider";
    GetFloat(percentKey) = 0.5f;
    GetFloat(maximumKey) = 10.0f;
    GetString(settingKey) = "";
}

Slider::~Slider()
{
    // The first of our two mouse listeners is the click test every object has, which the object's own
    // destructor removes; this removes the release listener (or nothing, for a slider never cloned).
    EventManager::Get().Unsubscribe<MouseEvent>(this);
}

GameObject* Slider::Clone() const
{
    const Components::Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    auto* copy = new Slider(p.x, p.y);
    // The arena gives null when it is exhausted; nothing may be copied or subscribed then.
    if (copy)
    {
        copy->GetFloat(percentKey) = FloatOr(percentKey, 0.5f);
        copy->GetFloat(maximumKey) = FloatOr(maximumKey, 10.0f);
        copy->GetString(settingKey) = StringOr(settingKey);
        EventManager::Get().Subscribe<MouseEvent>(copy, OnRelease);
    }
    return copy;
}

void Slider::OnClicked(GameObjectClickedEvent& event)
{
    // The event names the object that was hit, so a click meant for another object is ignored
    // here.
    if (event.object == this && WidgetsTakeClicks())
    {
        grabbed = true;
    }
}

void Slider::OnMouse(const MouseEvent& event)
{
    // Neither the cursor's position nor the grab is checked, so letting go of the button away from
    // the handle still ends the drag.
    if (event.IsReleased(0))
    {
        grabbed = false;
    }
}

void Slider::Nudge(int direction)
{
    // This is a reference into the slider's variables, so the step is stored at once and the next
    // Update turns it into volume.
    float& percent = GetFloat(percentKey);
    percent = MenuFocus::SliderAfterStep(percent, direction);
}

// The handle is as wide as the slider is high, so its centre stops half a height short of each
// end. A box from 0 to 10 with height 2 gives a travel from 1 to 9.
Slider::Travel Slider::TravelOf(float left, float right, float height)
{
    const float half = height / 2.0f;
    return {left + half, left + half + ((right - left) - height)};
}

float Slider::PercentAt(float mx, const Travel& travel)
{
    const float span = travel.high - travel.low;
    if (span <= 0.0f)
    {
        return 0.0f; // a handle as wide as its track cannot move
    }
    const float clamped = std::min(std::max(mx, travel.low), travel.high);
    // With a travel from 1 to 9, a mouse at 3 gives 2 / 8 = 0.25, and one at 12 is clamped to 9
    // and gives 1.
    return (clamped - travel.low) / span;
}

float Slider::VolumeOf(const std::string& setting)
{
    if (setting == "sfx")
    {
        return AudioManager::GetEffectsVolume();
    }
    if (setting == "music")
    {
        return AudioManager::GetMusicVolume();
    }
    if (setting == "ambience")
    {
        return AudioManager::GetAmbienceVolume();
    }
    // Real volumes are not negative, so Update can tell an unknown group from a silent one.
    return -1.0f;
}

void Slider::ApplyVolume(const std::string& setting, float volume)
{
    if (volume < 0.0f)
    {
        return;
    }
    if (setting == "sfx")
    {
        AudioManager::SetEffectsVolume(volume);
    }
    else if (setting == "music")
    {
        AudioManager::SetMusicVolume(volume);
    }
    else if (setting == "ambience")
    {
        AudioManager::SetAmbienceVolume(volume);
    }
}

void Slider::Update()
{
    const std::string setting = StringOr(settingKey);
    // Done here and not in the constructor, because the setting is still empty there. Without this
    // step the last line of Update would replace the group's volume with the default percent. A
    // volume of 5 with maximum 10 gives 0.5; a zero maximum is skipped to avoid dividing by it.
    if (!initialised)
    {
        initialised = true;
        const float volume = VolumeOf(setting);
        const float maximum = FloatOr(maximumKey, 10.0f);
        if (volume >= 0.0f && maximum != 0.0f)
        {
            GetFloat(percentKey) = volume / maximum;
        }
    }
    for (auto& entry : GetComponents())
    {
        try
        {
            // A string thrown by one component is printed and the rest still update; exceptions of
            // other types pass through.
            entry.second->Update();
        }
        catch (const char* error)
        {
            std::printf("Exception caught: %s\n", error ? error : "");
        }
    }
    Components::Transform* transform = GetTransform(this);
    const auto* collider = GetCollider(this);
    if (transform)
    {
        const glm::vec3 p = transform->GetPosition();
        const glm::vec3 s = transform->GetScale();
        // Without a collider the edges of a centred box one unit wide stand in.
        const float a = collider ? collider->Left() : -0.5f;
        const float b = collider ? collider->Right() : 0.5f;
        const float left = a * s.x + p.x;
        const float right = b * s.x + p.x;
        const InputManager* input = InputManager::Find();
        if (grabbed && input)
        {
            const Travel travel = TravelOf(left, right, s.y);
            float mx = 0.0f;
            float my = 0.0f;
            input->GetMouseWorldPosition(mx, my);
            Trace::Write("mx: %.4f\tmin: %.4f\tmax: %.4f\n", mx, travel.high, travel.low);
            // Stored before DrawPieces runs, so the handle is drawn at the mouse's position in the
            // same frame.
            GetFloat(percentKey) = PercentAt(mx, travel);
        }
        DrawPieces(p, s, left, right);
    }
    OutlineSelectedBox(*this);
    // Runs even without a transform, and on each update, so a volume set elsewhere is overwritten
    // while this slider is being updated. Maximum 10 and percent 0.25 apply 2.5.
    ApplyVolume(setting, FloatOr(maximumKey, 10.0f) * FloatOr(percentKey, 0.5f));
}

void Slider::DrawPieces(const glm::vec3& position, const glm::vec3& scale, float left, float right)
{
    GraphicsManager* graphics = GraphicsManager::Find();
    const auto* model = GetModel(this);
    if (!graphics || !model || model->GetInstances().empty())
    {
        return;
    }
    const auto& instances = model->GetInstances();
    // Every piece is the first part's shape; the second and third parts lend the track and handle colours.
    const MeshInstance& shape = *instances.front();
    const std::vector<Colour>& capColours = shape.GetColours();
    // A model with fewer parts falls back to the first part's colours, so the indexing stays in
    // range.
    const std::vector<Colour>& trackColours = instances.size() > 1 ? instances[1]->GetColours() : capColours;
    const std::vector<Colour>& handleColours = instances.size() > 2 ? instances[2]->GetColours() : capColours;
    const Matrix4 body = Multiply(Translation4(position.x, position.y), Scale4(scale.x, scale.y));
    const auto piece = [&](float x, float width, const std::vector<Colour>& colours)
    {
        // Only the width and the x position are replaced; height and y come from the body.
        Matrix4 m = body;
        m[0] = width;
        m[3] = x;
        graphics->DrawMesh(shape.MeshId(), colours, m, widgetLayer, false, selected);
    };
    const float half = scale.y / 2.0f;
    const Travel travel = TravelOf(left, right, scale.y);
    // Limits the drawn position only; the stored percent is left as it is.
    const float shown = std::min(std::max(FloatOr(percentKey, 0.5f), 0.0f), 1.0f);
    // The caps sit outside the box, centred half a height beyond its ends: at -1 and 11 for a box
    // from 0 to 10 with height 2.
    piece(left - half, scale.y, capColours);
    piece(right + half, scale.y, capColours);
    graphics->DrawMesh(shape.MeshId(), trackColours, body, widgetLayer, false, selected);
    // The reverse of PercentAt for a collider one unit wide: in that same box, 0.25 puts the
    // handle at 1 + 0.25 * 8 = 3.
    piece(travel.low + shown * (scale.x - scale.y), scale.y, handleColours);
}

} // namespace Vantri::Objects

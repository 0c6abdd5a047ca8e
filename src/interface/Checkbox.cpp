/*
 * Runs a tick box whose value lives in the shared CheckboxValues map, so it outlasts the box
 * itself. The first Update loads the value from the map, and Toggle writes each flip back to it.
 * For the "fullscreen" entry the flip takes effect through the map: Toggle stores the wish, the
 * next Update applies it to the window, then reads the window's real mode back into the tick.
 * Clicks reach Toggle through the event manager, while drawing also runs down the wiggle timer
 * that blocks further flips.
 */
#include "interface/Checkbox.h"

#include <cmath>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "engine/VideoSettings.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "interface/SelectionOutline.h"
#include "interface/WidgetClicks.h"
#include "objects/CheckboxValues.h"
#include "objects/Collider.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
constexpr std::int32_t widgetLayer = 5;
constexpr float wiggleSeconds = 0.8f;
const char* const variableKey = "variable";
const char* const fullscreenKey = "fullscreen";
const char* const colourKeys[3] = {"check-r", "check-g", "check-b"};
const float colourDefaults[3] = {0.1f, 1.0f, 0.1f};
const char* const rotationKey = "max rotation";
constexpr float rotationDefault = 45.0f;

void OnClickEvent(void* self, BaseEvent* event)
{
    if (auto* clicked = dynamic_cast<GameObjectClickedEvent*>(event))
    {
        static_cast<Checkbox*>(self)->OnClicked(*clicked);
    }
}

// Looks a value up without inserting it, which lets the const Clone read settings that may be
// absent.
float FloatOr(const std::map<std::string, float>& floats, const char* key, float fallback)
{
    const auto found = floats.find(key);
    return found == floats.end() ? fallback : found->second;
}
} // namespace

Checkbox::Checkbox(float x, float y, bool ticked_) : ticked(ticked_)
{
    name = "Checkbox";
    for (int i = 0; i < 3; ++i)
    {
        GetFloat(colourKeys[i]) = colourDefaults[i];
    }
    GetFloat(rotationKey) = rotationDefault;
    GetString(variableKey) = "";
    Components::TransformData data;
    data.SetPosition(x, y);
    AddComponent<Components::Transform>(data);
    AddComponent<Components::Model>("Checkbox");
    AddComponent<Components::Collider>(Components::ColliderData(1.0f, 1.0f, Components::NeverCollides));
}

Checkbox::~Checkbox()
{
    EventManager::Get().Unsubscribe<GameObjectClickedEvent>(this);
    // Only a box that has shown its value may store it: one that never ran holds its constructor's value.
    const auto variable = strings.find(variableKey);
    if (initialised && variable != strings.end() && variable->second == fullscreenKey)
    {
        // Stores the window's actual mode when there is a window, and the tick only when there is
        // none.
        VideoSettings::SetFullscreen(WindowIsFullscreen(ticked));
    }
}

GameObject* Checkbox::Clone() const
{
    const Components::Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    auto* copy = new Checkbox(p.x, p.y, ticked);
    if (copy)
    {
        copy->GetFloat(rotationKey) = FloatOr(floats, rotationKey, rotationDefault);
        for (int i = 0; i < 3; ++i)
        {
            copy->GetFloat(colourKeys[i]) = FloatOr(floats, colourKeys[i], colourDefaults[i]);
        }
        EventManager::Get().Subscribe<GameObjectClickedEvent>(copy, OnClickEvent);
    }
    return copy;
}

void Checkbox::OnClicked(GameObjectClickedEvent& event)
{
    if (event.object == this && WidgetsTakeClicks())
    {
        Toggle();
    }
}

void Checkbox::Toggle()
{
    if (wiggleTimer > 0.0f)
    {
        return;
    }
    ticked = !ticked;
    // The map is updated together with the tick, because ApplyWindowMode and boxes created later
    // read the map and not this object.
    CheckboxValues[GetString(variableKey)] = ticked;
    wiggleTimer = wiggleSeconds;
}

// The cubed turn makes the swings come faster as time passes, while the last factor shrinks them
// to nothing. With 0.8 s left, l is 0.2, the sine's argument is 0.064 pi and a maximum of 45 gives
// about -8.9 degrees. As l reaches 1 both factors reach 0, so the box ends upright without a jump.
// The absolute value keeps the swings on one side.
float Checkbox::WiggleAngle(float timer, float maxRotation)
{
    if (timer <= 0.0f)
    {
        return 0.0f;
    }
    // A quick shake that dies away: l runs from 0.2 to 1 over the wiggle.
    const float l = 1.0f - timer;
    const float turn = 2.0f * l;
    return -maxRotation * std::fabs(std::sin(3.1415927f * turn * turn * turn)) * (1.0f - l * l * l);
}

void Checkbox::Update()
{
    if (!initialised)
    {
        const std::string& variable = GetString(variableKey);
        if (variable == fullscreenKey)
        {
            // The window's mode as the run keeps it (F11 may have changed it since the start); the stored
            // setting only when the run keeps none.
            const auto kept = CheckboxValues.find(fullscreenKey);
            ticked = kept != CheckboxValues.end() ? kept->second : VideoSettings::Fullscreen();
            CheckboxValues[fullscreenKey] = ticked;
        }
        else
        {
            // An entry that does not exist yet is created here as false, so the box starts
            // unticked.
            ticked = CheckboxValues[variable];
        }
        initialised = true;
    }
    // Must run before the window's mode is read back below; otherwise a fresh click would be
    // overwritten by the old mode.
    ApplyWindowMode();
    if (GetString(variableKey) == fullscreenKey)
    {
        // F11 switches the window without this box: it shows the mode the window is really in.
        ticked = WindowIsFullscreen(ticked);
    }
    UpdateComponents();
    DrawBox();
    OutlineSelectedBox(*this);
}

void Checkbox::ApplyWindowMode() const
{
    const bool fullscreen = CheckboxValues[fullscreenKey];
    if (GraphicsManager* graphics = GraphicsManager::Find(); graphics && graphics->GetWindow())
    {
        graphics->GetWindow()->SetFullscreen(fullscreen);
    }
}

bool Checkbox::WindowIsFullscreen(bool fallback)
{
    const GraphicsManager* graphics = GraphicsManager::Find();
    const Window* window = graphics ? graphics->GetWindow() : nullptr;
    return window ? window->IsFullscreen() : fallback;
}

void Checkbox::DrawBox()
{
    Components::Transform* transform = GetTransform(this);
    auto* model = GetModel(this);
    if (!transform || !model)
    {
        return;
    }
    // The timer keeps falling below zero after a wiggle; Toggle and WiggleAngle both treat that as
    // finished.
    wiggleTimer -= FrameRateController::Get()->GetDt();
    transform->SetRotation(WiggleAngle(wiggleTimer, GetFloat(rotationKey)));
    const Colour tick{GetFloat(colourKeys[0]), GetFloat(colourKeys[1]), GetFloat(colourKeys[2]), 1.0f};
    GraphicsManager* graphics = GraphicsManager::Find();
    const Matrix4 matrix = Expand(transform->GetMatrix());
    for (const auto& instance : model->GetInstances())
    {
        // The tick is painted with colour 2, so a part with fewer than three colours is drawn
        // unchanged.
        if (instance->GetColours().size() > 2)
        {
            Colour third = instance->GetColours()[2];
            third.a = 0.0f; // an unticked box hides the faces painted with the tick's colour
            instance->SetColour(2, ticked ? tick : third);
        }
        if (graphics)
        {
            graphics->DrawMesh(instance->MeshId(), instance->GetColours(), matrix, widgetLayer, false,
                               selected);
        }
    }
}

} // namespace Vantri::Objects

/*
 * Draws a text button on a label that stretches with its text, and turns a click into a sound
 * followed by a state change or a new setting. Update refreshes any text that shows a setting,
 * reads the alignment, tests for hover, draws label and text, then resizes the click box. Clicks
 * come in separately through the event manager: OnClickEvent hands them to OnClicked, which
 * filters them and calls Press.
 */
#include "interface/Button.h"

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "engine/Random.h"
#include "engine/VideoSettings.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Letters.h"
#include "graphics/Model.h"
#include "input/InputManager.h"
#include "interface/MenuNavigator.h"
#include "interface/SelectionOutline.h"
#include "interface/WidgetClicks.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSession.h"
#include "objects/GameStateManager.h"
#include "objects/Progress.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
constexpr std::int32_t widgetLayer = 5;
// Width of one character before scaling. Covers, BoxOffset, the drawn label and the collider all
// multiply it by the text length, so hover area, paper and click box line up.
constexpr float glyphAdvance = 0.7f;
const char* const textKey = "text";
const char* const targetKey = "changeGamestate";
const char* const soundKey = "sound";
const char* const newGameKey = "newGame";
// Added while the button is idle and left out while it is lit; the zero alpha keeps the label's
// opacity as it is.
const Colour hoverLift{0.2f, 0.2f, 0.2f, 0.0f};
} // namespace

Button::Button(float x, float y) : Button(x, y, "Button") {}

Button::Button(float x, float y, const std::string& modelName) : TextGO(x, y)
{
    name = "Button";
    GetString(soundKey) = "";
    AddComponent<Components::Model>(modelName);
    AddComponent<Components::Collider>(Components::ColliderData(1.0f, 1.0f, Components::NeverCollides));
    ListenForClicks();
}

Button::~Button()
{
    EventManager::Get().Unsubscribe<GameObjectClickedEvent>(this);
}

void Button::ListenForClicks()
{
    EventManager::Get().Subscribe<GameObjectClickedEvent>(this, &Button::OnClickEvent);
}

void Button::OnClickEvent(void* self, BaseEvent* event)
{
    if (auto* clicked = dynamic_cast<GameObjectClickedEvent*>(event))
    {
        static_cast<Button*>(self)->OnClicked(*clicked);
    }
}

GameObject* Button::Clone() const
{
    const Components::Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    auto* copy = new Button(p.x, p.y);
    if (copy)
    {
        for (const char* key : {textKey, "allignment", targetKey, soundKey})
        {
            copy->GetString(key) = StringOr(key);
        }
        // Copied only when this button has the key, so copies of plain buttons do not gain an
        // entry for it.
        if (strings.count(newGameKey))
        {
            copy->GetString(newGameKey) = StringOr(newGameKey);
        }
        copy->alignment = alignment;
    }
    return copy;
}

// Names must match exactly; any other string gets the title click. The ranges count on each run of
// effects having consecutive numbers.
int Button::EffectFor(const std::string& sound)
{
    if (sound == "bookopen")
    {
        return RandomInt(Effects::BookOpen1, Effects::BookOpen1 + 2);
    }
    if (sound == "bookclose")
    {
        return RandomInt(Effects::BookClose1, Effects::BookClose1 + 3);
    }
    if (sound == "pageturn")
    {
        return RandomInt(Effects::PaperFlip1, Effects::PaperFlip4);
    }
    return Effects::TitleOnClick;
}

void Button::OnClicked(GameObjectClickedEvent& event)
{
    // Each button is subscribed to the same event type, so the event's object decides whether this
    // one was hit.
    if (event.object == this && WidgetsTakeClicks())
    {
        Press();
    }
}

void Button::Press()
{
    AudioManager::PlayEffect(EffectFor(StringOr(soundKey)));
    // A copy: the state change deletes this button, and its variables with it.
    const std::string target = StringOr(targetKey);
    if (target == "QUIT")
    {
        GameSession::Current().exitRequested = true;
        return;
    }
    if (target == "SPEED")
    {
        NextGameSpeed();
        return;
    }
    Progress& progress = Progress::Current();
    if (target == "CONTINUE")
    {
        progress.resumePending = true;
        GameStateManager::Get()->ChangeState(progress.level);
        return;
    }
    // A new game would drop the one in progress: ask first.
    if (StringOr(newGameKey) == "ask" && progress.Exists())
    {
        // This path only records the target and changes no state, so the game in progress is not
        // replaced yet.
        GameSession::Current().newGameLevel = target;
        return;
    }
    GameStateManager::Get()->ChangeState(target);
}

// The x position is the text's left edge, right edge or middle, depending on the alignment. Four
// characters at scale 0.5 are 0.7 * 4 * 0.5 = 1.4 wide, so centred on x = 1 they cover 0.3 to 1.7.
// Vertically the area runs from 0.1 below the position to 0.6 above it. Edges count as inside.
bool Button::Covers(float mx, float my, glm::vec2 position, glm::vec2 scale, std::size_t length,
                    std::int32_t alignment)
{
    const float width = glyphAdvance * static_cast<float>(length) * scale.x;
    float left = position.x;
    if (alignment == AlignRight)
    {
        left -= width;
    }
    else if (alignment == AlignCentre)
    {
        left -= width / 2.0f;
    }
    const bool across = mx >= left && mx <= left + width;
    const bool up = my >= position.y - 0.2f * scale.y && my <= position.y + 1.2f * scale.y;
    return across && up;
}

// Matches Covers before scaling: a centre at 0.5 with height 1.4 spans -0.2 to 1.2. Four
// characters give x = 1.4 when left aligned, -1.4 when right aligned and 0 when centred.
glm::vec2 Button::BoxOffset(std::size_t length, std::int32_t alignment)
{
    const float half = glyphAdvance * static_cast<float>(length) / 2.0f;
    const float x = alignment == AlignRight ? -half : alignment == AlignCentre ? 0.0f : half;
    return {x, 0.5f};
}

// Finds the current speed in the table and takes the entry after it, with the modulo leading from
// the last back to the first: 80 gives 60, and 60 gives 100. A speed that is not in the table
// falls back to the first entry. The time scale is a fraction, so 80 becomes 0.8.
void Button::NextGameSpeed()
{
    const int now = VideoSettings::GameSpeed();
    const int count = static_cast<int>(std::size(VideoSettings::gameSpeeds));
    int next = VideoSettings::gameSpeeds[0];
    for (int i = 0; i < count; ++i)
    {
        if (VideoSettings::gameSpeeds[i] == now)
        {
            next = VideoSettings::gameSpeeds[(i + 1) % count];
        }
    }
    VideoSettings::SetGameSpeed(next);
    FrameRateController::Get()->SetTimeScale(static_cast<float>(next) / 100.0f);
}

void Button::ShowSetting()
{
    const std::string target = StringOr(targetKey);
    if (target == "SPEED")
    {
        GetString(textKey) =
            std::to_string(VideoSettings::GameSpeed()) + " PERCENT"; // the letters have no "%"
    }
    else if (target == "CONTINUE" && !Progress::Current().Exists() && !hidden)
    {
        HideAndCloseTheGap();
    }
}

// Works in two passes because the shift, the smallest gap to a button below, is known only after
// all have been looked at. With this button at y = 2 and others at 1 and -0.5, the gaps are 1 and
// 2.5, so both move up by 1, to 2 and 0.5. Only buttons with exactly the same x count as one
// column. The hidden flag keeps later updates from shifting them again.
void Button::HideAndCloseTheGap()
{
    hidden = true;
    const Components::Transform* own = GetTransform(this);
    GameObjectManager::Get()->Remove(this);
    if (!own)
    {
        return;
    }
    // The buttons below in the same column move up one row, so the menu shows no hole.
    const glm::vec3 at = own->GetPosition();
    std::vector<Components::Transform*> below;
    float nearest = -1.0f;
    for (GameObject* object : GameObjectManager::Get()->Objects())
    {
        Components::Transform* other =
            object && object != this && dynamic_cast<Button*>(object) ? GetTransform(object) : nullptr;
        if (other && other->GetPosition().x == at.x && other->GetPosition().y < at.y)
        {
            below.push_back(other);
            const float gap = at.y - other->GetPosition().y;
            nearest = nearest < 0.0f ? gap : std::min(nearest, gap);
        }
    }
    for (Components::Transform* other : below)
    {
        other->SetPosition(other->GetPosition().x, other->GetPosition().y + nearest);
    }
}

void Button::Update()
{
    // Has to come before the text is read below, since it may rewrite that text and with it the
    // label's length.
    ShowSetting();
    UpdateComponents();
    ReadAlignment();
    const std::string text = StringOr(textKey);
    const std::size_t length = text.size();
    Components::Transform* transform = GetTransform(this);
    auto* model = GetModel(this);

    bool hovered = false;
    if (transform)
    {
        float mx = 0.0f;
        float my = 0.0f;
        if (const InputManager* input = InputManager::Find())
        {
            input->GetMouseWorldPosition(mx, my);
            const glm::vec3 p = transform->GetPosition();
            const glm::vec3 s = transform->GetScale();
            hovered = Covers(mx, my, {p.x, p.y}, {s.x, s.y}, length, alignment);
        }
    }
    if (model && !model->GetInstances().empty())
    {
        MeshInstance& label = *model->GetInstances().front();
        const std::vector<Colour>& colours = label.GetColours();
        if (colours.size() > 1)
        {
            const bool lit = hovered || MenuNavigator::Current().IsFocused(this);
            // Colour 0 is worked out afresh from colour 1, which stays untouched, so the lift does
            // not add up from frame to frame.
            label.SetColour(0, lit ? colours[1] : colours[1] + hoverLift);
        }
    }
    GraphicsManager* graphics = GraphicsManager::Find();
    if (graphics && model && transform)
    {
        // The label stretches to the text; the stored scale stays as the designer set it.
        const glm::vec3 p = transform->GetPosition();
        const glm::vec3 s = transform->GetScale();
        const float width = s.x * glyphAdvance * static_cast<float>(length);
        Matrix4 m = Multiply(Translation4(p.x, p.y), Scale4(width, s.y));
        // Moves the label left by its full or half width, the same shift Covers applies, so the
        // paper lies where hovering is tested.
        m[3] -= alignment == AlignRight ? width : alignment == AlignCentre ? width / 2.0f : 0.0f;
        for (const auto& instance : model->GetInstances())
        {
            graphics->DrawMesh(instance->MeshId(), instance->GetColours(), m, widgetLayer, false, selected);
        }
    }
    if (transform)
    {
        DrawText(text, Expand(transform->GetMatrix()), alignment, false);
    }
    if (auto* collider = GetCollider(this))
    {
        collider->SetWidth(glyphAdvance * static_cast<float>(length));
        collider->SetHeight(1.4f);
        const glm::vec2 offset = BoxOffset(length, alignment);
        collider->SetOffset(offset.x, offset.y);
    }
    OutlineSelectedBox(*this);
}

} // namespace Vantri::Objects

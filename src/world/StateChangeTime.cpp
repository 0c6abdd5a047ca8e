/*
 * Counts down seconds and then asks for another game state. The remaining time, the length and the
 * target live in the object's keyed values, which Clone copies. Each update either rewinds the
 * countdown or takes one step.
 */
#include "world/StateChangeTime.h"

#include "engine/FrameRateController.h"
#include "objects/Collider.h"
#include "objects/GameSession.h"
#include "objects/GameStateManager.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const Item::Shape shape{"StateChangeTime", 20.0f, 20.0f, "StateChangeTime", 1.0f, 1.0f, SoftType, true};
const char* const leftKey = "timeleft";
const char* const lengthKey = "timechange";
const char* const targetKey = "statechange";
// The first running frame takes one 60th of a second, whatever the frame really took: the frame that
// closed the editor may have been long.
constexpr float firstStep = 0.016666668f;

// Reads without inserting, which lets the const Clone use it; a missing key gives the fallback.
template <typename Map, typename Value> Value Lookup(const Map& map, const char* key, Value fallback)
{
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}
} // namespace

StateChangeTime::StateChangeTime(float x, float y) : Trigger(shape, x, y)
{
    GetFloat(leftKey) = 0.0f;
    GetFloat(lengthKey) = 2.0f;
    GetString(targetKey) = "";
}

GameObject* StateChangeTime::Clone() const
{
    auto* copy = new StateChangeTime();
    if (copy)
    {
        copy->GetFloat(leftKey) = Lookup(floats, leftKey, 0.0f);
        copy->GetFloat(lengthKey) = Lookup(floats, lengthKey, 2.0f);
        copy->GetString(targetKey) = Lookup(strings, targetKey, std::string());
    }
    return copy;
}

void StateChangeTime::Update()
{
    Trigger::Update();
    float& left = GetFloat(leftKey);
    const float length = GetFloat(lengthKey);
    const std::string target = GetString(targetKey);
    if (target.empty() || GameSession::Current().editorOpen)
    {
        left = length;
        return;
    }
    // Equality marks a countdown that has not started. With a length of 2 the first step leaves
    // about 1.983, and later updates come through here and subtract the real frame time. A
    // remainder that is not a number fails the test against zero, so it does not switch the state.
    if (left != length) // also when either is not a number
    {
        left -= FrameRateController::Get()->GetDt();
        if (left <= 0.0f)
        {
            GameStateManager::Get()->ChangeState(target);
        }
        return;
    }
    left -= firstStep;
}

} // namespace Vantri::Objects

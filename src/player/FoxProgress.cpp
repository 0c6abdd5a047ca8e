// The fox's part in the game in progress: what is kept at a checkpoint and what "Continue" brings back.
#include "player/Fox.h"

#include <algorithm>

#include "graphics/Camera.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSession.h"
#include "objects/GameStateManager.h"
#include "objects/PlayerValues.h"
#include "objects/Progress.h"
#include "objects/Transform.h"
#include "world/Enemy.h"

namespace Vantri::Objects
{

namespace
{
// Compares addresses with the session's current player, so the methods that test it first leave
// the shared progress and the level alone for any other Fox object.
bool IsThePlayer(const Fox* fox)
{
    return GameSession::Current().player == fox;
}
} // namespace

// While a resume is pending no new game is started, because ResumeIfAsked still has to read the
// kept record.
void Fox::StartGameUnlessResuming(float x, float y)
{
    Progress& progress = Progress::Current();
    if (!progress.resumePending)
    {
        progress.StartGame(GameStateManager::Get()->Current(), {x, y});
    }
}

void Fox::ResumeIfAsked()
{
    Progress& progress = Progress::Current();
    if (!progress.resumePending || !IsThePlayer(this))
    {
        return;
    }
    // Cleared before the restore, so a later call stops at the test above and the fox is not put
    // back a second time.
    progress.resumePending = false;
    // The record holds x and y alone, so the third component is set to 1 here.
    checkpoint = {progress.checkpoint.x, progress.checkpoint.y, 1.0f};
    GetTransform(this)->SetPosition(checkpoint.x, checkpoint.y);
    Camera::Get()->SetPosition(checkpoint.x, checkpoint.y);
    playerHealth = progress.health;
    GetFloat("cranes") = static_cast<float>(progress.cranes);
    GetFloat("stars") = static_cast<float>(progress.stars);
    // KeepCountsLive copies these two globals into the progress; left at their old values, they
    // would overwrite the restored counts.
    CraneCount = progress.cranes;
    StarCount = progress.stars;
    CheckpointsTaken = progress.checkpointsTaken;
    RemoveWhatTheGameTook(progress);
}

void Fox::RemoveWhatTheGameTook(const Progress& progress)
{
    GameObjectManager* objects = GameObjectManager::Get();
    for (GameObject* object : objects->Objects())
    {
        if (!object)
        {
            continue;
        }
        // An enemy is known by the home the level gave it; it may have wandered since.
        auto* enemy = dynamic_cast<Enemy*>(object);
        const auto* transform = GetTransform(object);
        // Enemies get a branch of their own so that one not taken is never tested by its present
        // position in the branch below.
        if (enemy)
        {
            if (progress.WasTaken(object->name, {enemy->home.x, enemy->home.y}))
            {
                enemy->RemoveAsBeatenBefore();
            }
        }
        else if (transform && progress.WasTaken(object->name, glm::vec2(transform->GetPosition())))
        {
            objects->Remove(object);
        }
    }
}

void Fox::CountLevelTotals()
{
    // Counted once per fox, so objects taken later in play do not lower the totals.
    if (totalsCounted || !IsThePlayer(this))
    {
        return;
    }
    totalsCounted = true;
    Progress& progress = Progress::Current();
    progress.cranesTotal = 0;
    progress.starsTotal = 0;
    for (const GameObject* object : GameObjectManager::Get()->Objects())
    {
        // An enemy counts towards the cranes: three objects named "Crane" and two enemies with
        // other names make a total of 5.
        if (object && (object->name == "Crane" || dynamic_cast<const Enemy*>(object)))
        {
            ++progress.cranesTotal;
        }
        else if (object && object->name == "Gold")
        {
            ++progress.starsTotal;
        }
    }
}

void Fox::KeepCountsLive(float dt)
{
    if (!IsThePlayer(this))
    {
        return;
    }
    // Kept as they go, so what a quit saves matches what the game took from the level.
    Progress& progress = Progress::Current();
    progress.secondsPlayed += static_cast<double>(dt);
    // Recorded health is at least 1, so a fox with 0 hearts is kept with 1 and a resume does not
    // begin at 0.
    progress.health = std::clamp(playerHealth, 1, 5);
    progress.cranes = CraneCount;
    progress.stars = StarCount;
}

void Fox::CountFall()
{
    if (IsThePlayer(this))
    {
        ++Progress::Current().falls;
    }
}

void Fox::KeepProgress()
{
    if (!IsThePlayer(this))
    {
        return;
    }
    Progress& progress = Progress::Current();
    progress.level = GameStateManager::Get()->Current();
    progress.checkpoint = {checkpoint.x, checkpoint.y};
    progress.checkpointsTaken = CheckpointsTaken;
    // A step of 0 refreshes health and counts without adding playing time; it comes before Save so
    // that the saved record holds them.
    KeepCountsLive(0.0f);
    progress.Save();
}

} // namespace Vantri::Objects

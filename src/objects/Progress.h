#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/JsonFile.h"

namespace Vantri
{

/// A pick-up taken or an enemy beaten in a game in progress: its type and where the level placed it.
struct TakenObject
{
    std::string name;
    glm::vec2 at{0.0f, 0.0f};
};

/// What a game in progress holds.
struct ProgressState
{
    std::string level;
    glm::vec2 checkpoint{0.0f, 0.0f};
    int health = 5;
    int cranes = 0;
    int stars = 0;
    std::vector<glm::vec2> checkpointsTaken;
    double secondsPlayed = 0.0;
    int falls = 0;
    /// What the game took from its level, so a continued game does not offer it again.
    std::vector<TakenObject> taken;
    /// The cranes (every enemy counts as one) and stars the level holds, counted when the player first
    /// updates in it; not kept, since a continued game counts them again.
    int cranesTotal = 0;
    int starsTotal = 0;
    /// Set by "Continue": the next player a level places starts from the kept checkpoint with its counts.
    bool resumePending = false;
};

/// The player's game in progress, kept in "Progress.json" in the per-user folder so it can be continued
/// after a quit: the level, the last checkpoint, hearts, cranes, stars, the checkpoints taken, the time
/// played and the falls. The player writes into it as it plays; it is saved at each checkpoint and at quit.
class Progress : public ProgressState
{
public:
    /// The one progress of this process.
    static Progress& Current();

    /// Reads "Progress.json" from `folder` (the per-user folder when empty). A damaged file is reported, set
    /// aside as ".bad", and the game starts with no progress.
    void Load(const std::string& folder = "");
    /// Writes the progress atomically; false on success, true (reported with the reason) on failure. Does
    /// nothing without a loaded folder or without a game in progress.
    bool Save();
    /// Forgets the game in progress and deletes its file: a new game, or the end reached.
    void Clear();
    /// True when there is a game to continue.
    bool Exists() const { return !level.empty(); }

    /// Notes that `name` placed at `at` is gone for good, while a game is in progress.
    void Take(const std::string& name, glm::vec2 at);
    /// True when `name` placed at `at` (give or take a few units: pick-ups bob) was taken in this game.
    bool WasTaken(const std::string& name, glm::vec2 at) const;
    /// Starts counting a new game in `levelName` from its first placement.
    void StartGame(const std::string& levelName, glm::vec2 start);

private:
    /// Back to no game in progress; the file's path stays.
    void Forget() { static_cast<ProgressState&>(*this) = ProgressState(); }
    void Read(const Json::Value& root);
    Json::Value Document() const;

    JsonFile file;
};

} // namespace Vantri

#pragma once
#include <string>
#include <vector>

#include "objects/GameObject.h"

namespace Vantri
{
struct RunScore;
struct NewBests;
class Progress;
} // namespace Vantri

namespace Vantri::Objects
{

/// The last screen's account of the game just finished: time played, falls, cranes and stars of the level's
/// totals, the kept bests beside them ("New best!"), and the assist options when any was used. Its first
/// update ends the game: the records take it and the game in progress is forgotten. Its lines are
/// ordinary centred texts, one under another from its position.
class RunSummary : public GameObject
{
public:
    RunSummary(float x = 0.0f, float y = 0.0f);

    /// A copy at this one's position with its line height; owned by the caller.
    GameObject* Clone() const override;
    /// Ends the game once, then adds its lines to the level.
    void Update() override;

    /// The lines for a finished game, given the records as they stood before it and what it beat.
    static std::vector<std::string> Lines(const Progress& game, const RunScore& run,
                                          const RunScore& bestBefore, bool hadRecords, const NewBests& beaten,
                                          int speedPercent, bool noDamage);
    /// Seconds as "3M 05S" (or "1H 02M 05S" past an hour), rounded down.
    static std::string Clock(double seconds);

private:
    bool done = false;
};

} // namespace Vantri::Objects

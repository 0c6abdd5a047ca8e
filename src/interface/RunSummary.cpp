/*
 * Closes a finished game on its first update and shows the result as text objects. The order
 * matters: the old bests are copied before the records take the run, the lines are built while the
 * progress still holds its totals and falls, and only then is the progress cleared. Lines and
 * Clock work from their arguments alone, so the wording can be checked without a running level.
 */
#include "interface/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/VideoSettings.h"
#include "objects/CheckboxValues.h"
#include "objects/GameObjectManager.h"
#include "objects/PlayerValues.h"
#include "objects/Progress.h"
#include "objects/Records.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
const char* const lineKey = "line height";
constexpr float usualLineHeight = 7.0f;
constexpr float letterSize = 4.0f;

float LineHeight(const GameObject& summary)
{
    // Looked up with find because the summary is const here; a missing key gives 7.
    const auto found = summary.floats.find(lineKey);
    return found != summary.floats.end() ? found->second : usualLineHeight;
}

// A total of 0 or less leaves out the second part: 3 and 12 give "3 OF 12", 3 and 0 just "3".
std::string OfTotal(int taken, int total)
{
    return total > 0 ? std::to_string(taken) + " OF " + std::to_string(total) : std::to_string(taken);
}
} // namespace

RunSummary::RunSummary(float x, float y)
{
    name = "RunSummary";
    GetFloat(lineKey) = usualLineHeight;
    Components::TransformData data;
    data.SetPosition(x, y);
    AddComponent<Components::Transform>(data);
}

GameObject* RunSummary::Clone() const
{
    const glm::vec3 p = GetTransform(this)->GetPosition();
    // The copy starts with done false, so its own first update would end a game and add lines
    // again.
    auto* copy = new RunSummary(p.x, p.y);
    if (copy)
    {
        copy->GetFloat(lineKey) = LineHeight(*this);
    }
    return copy;
}

std::string RunSummary::Clock(double seconds)
{
    // The cap keeps the cast in range and the text within the buffer; negative or NaN input gives
    // 0.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(std::min(seconds, 1.0e9))) : 0;
    // The game's letters have no colon.
    char text[48];
    if (whole >= 3600)
    {
        // For 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "1H 02M 05S".
        std::snprintf(text, sizeof text, "%lldH %02lldM %02lldS", whole / 3600, whole / 60 % 60, whole % 60);
    }
    else
    {
        std::snprintf(text, sizeof text, "%lldM %02lldS", whole / 60, whole % 60);
    }
    return text;
}

std::vector<std::string> RunSummary::Lines(const Progress& game, const RunScore& run,
                                           const RunScore& bestBefore, bool hadRecords,
                                           const NewBests& beaten, int speedPercent, bool noDamage)
{
    const char* const newBest = "   NEW BEST"; // the letters have no "!"
    // A new best takes the place of the old figure; with no earlier records and nothing beaten,
    // the line ends after the run's own figure.
    const auto best = [&](const std::string& figure, bool isNew) {
        return isNew ? std::string(newBest) : hadRecords ? "   BEST " + figure : std::string();
    };
    std::vector<std::string> lines;
    lines.push_back("TIME " + Clock(run.seconds) + best(Clock(bestBefore.seconds), beaten.time));
    lines.push_back("CRANES " + OfTotal(run.cranes, game.cranesTotal) +
                    best(std::to_string(bestBefore.cranes), beaten.cranes));
    lines.push_back("STARS " + OfTotal(run.stars, game.starsTotal) +
                    best(std::to_string(bestBefore.stars), beaten.stars));
    lines.push_back("FALLS " + std::to_string(game.falls));
    if (speedPercent != 100 || noDamage)
    {
        std::string assist = "ASSIST";
        if (speedPercent != 100)
        {
            assist += " SPEED " + std::to_string(speedPercent) + " PERCENT";
        }
        if (noDamage)
        {
            assist += " NO DAMAGE";
        }
        lines.push_back(assist);
    }
    return lines;
}

void RunSummary::Update()
{
    // Components go on updating every frame; the rest runs once.
    UpdateComponents();
    if (done)
    {
        return;
    }
    done = true;
    Progress& game = Progress::Current();
    Records& records = Records::Current();
    const RunScore run{game.secondsPlayed, CraneCount, StarCount};
    const RunScore bestBefore = records.best;
    const bool hadRecords = records.Any();
    // Only a game actually played counts: reaching this screen any other way (a test jump, a level change
    // from the editor) must not set a best time of nothing.
    const NewBests beaten = game.Exists() ? records.Add(run) : NewBests{};
    const std::vector<std::string> lines = Lines(game, run, bestBefore, hadRecords, beaten,
                                                 VideoSettings::GameSpeed(), CheckboxValues["nodamage"]);
    game.Clear(); // the end is reached: the next game starts afresh

    const glm::vec3 at = GetTransform(this)->GetPosition();
    const float step = LineHeight(*this);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        GameObject* text = GameObjectManager::Get()->AddByName("Text");
        Components::Transform* transform = text ? GetTransform(text) : nullptr;
        if (!transform)
        {
            // This line is dropped but its place stays empty, since the height below comes from i.
            continue;
        }
        // At the usual line height the third line, i = 2, sits 14 units below the first.
        transform->SetPosition(at.x, at.y - step * static_cast<float>(i));
        transform->SetScale(letterSize, letterSize);
        text->GetString("text") = lines[i];
        text->GetString("allignment") = "center";
    }
}

} // namespace Vantri::Objects

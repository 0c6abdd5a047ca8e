#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "audio/AudioManager.h"
#include "editor/Editor.h"
#include "engine/AccessViolation.h"
#include "engine/AssetRoot.h"
#include "engine/FrameRateController.h"
#include "engine/FrameStats.h"
#include "engine/Jerk.h"
#include "engine/LaunchOptions.h"
#include "engine/StopSignals.h"
#include "engine/Trace.h"
#include "engine/Version.h"
#include "engine/VideoSettings.h"
#include "game/Engine.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "input/InputRecorder.h"
#include "input/InputScript.h"
#include "objects/GameSession.h"
#include "objects/GameStateManager.h"
#include "objects/PlayerValues.h"
#include "objects/Progress.h"
#include "objects/Records.h"
#include "objects/WorldDump.h"

using namespace Vantri;

namespace
{

/// Writes the live world and the run's counters for automated tests, before teardown empties the world.
void DumpWorld(const std::string& path)
{
    Json::Value extra(Json::objectValue);
    extra["CurrentState"] = Objects::GameStateManager::Get()->Current();
    extra["Frames"] = static_cast<Json::Int64>(FrameRateController::Get()->frameCount);
    extra["PlayerHealth"] = playerHealth;
    extra["CraneCount"] = CraneCount;
    extra["StarCount"] = StarCount;
    // The route of the run: a level left for another keeps it, so a finished run still shows where it went.
    extra["CheckpointsTaken"] = Json::Value(Json::arrayValue);
    for (const glm::vec2& point : CheckpointsTaken)
    {
        Json::Value taken;
        taken["x"] = point.x;
        taken["y"] = point.y;
        extra["CheckpointsTaken"].append(taken);
    }
    // The view the last frame was drawn with, so a run can tell where the camera went and how far it zoomed.
    const Camera* camera = Camera::Get();
    extra["Camera"]["x"] = camera->GetPosition().x;
    extra["Camera"]["y"] = camera->GetPosition().y;
    extra["Camera"]["width"] = camera->GetWidth();
    extra["Camera"]["height"] = camera->GetHeight();
    // What the options screen and the pause menu change, so a run can tell they took effect.
    extra["Volumes"]["music"] = AudioManager::GetMusicVolume();
    extra["Volumes"]["ambience"] = AudioManager::GetAmbienceVolume();
    extra["Volumes"]["sfx"] = AudioManager::GetEffectsVolume();
    const GraphicsManager* graphics = GraphicsManager::Find();
    extra["Fullscreen"] = graphics && graphics->GetWindow() && graphics->GetWindow()->IsFullscreen();
    extra["Paused"] = Editor::Get()->pauseMenuOpen;
    Objects::WriteWorldDump(path, extra);
}

/// The comment a recording starts with: how to play it back the same way.
std::string RecordingHeader(const LaunchOptions& options)
{
    std::string replay = "tindra --state " + options.state;
    if (options.fixedDt > 0.0f)
    {
        // The shortest text that reads back as the same step, so the replay runs exactly the same frames.
        char step[32];
        std::snprintf(step, sizeof step, "%g", options.fixedDt);
        if (std::strtof(step, nullptr) != options.fixedDt)
        {
            std::snprintf(step, sizeof step, "%.9g", options.fixedDt);
        }
        replay += std::string(" --fixed-dt ") + step;
    }
    return "Input recorded by tindra, one event a line under the frame that read it.\nReplay it with: " +
           replay + " --input FILE";
}

/// Runs frames until the exit dialog, `--frames` or a stop signal clears `running`, then tears down.
void RunGame(const LaunchOptions& options)
{
    Engine* const engine = Engine::Get(); // starts every manager and sets `running`
    GameSession& session = GameSession::Current();
    while (session.running)
    {
        engine->Update();
        if (options.frames >= 0 && FrameRateController::Get()->frameCount >= options.frames)
        {
            session.running = false;
        }
        if (StopSignal() != 0)
        {
            std::printf("Stopped by signal %d.\n", StopSignal());
            session.running = false;
        }
    }
    if (!options.dumpWorld.empty())
    {
        DumpWorld(options.dumpWorld);
    }
    Engine::DestroyAtExit();
}

} // namespace

int main(int argc, char* argv[])
{
    std::string error;
    const auto parsed = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed)
    {
        std::fprintf(stderr, "tindra: %s\n%s\n", error.c_str(), LaunchOptions::Usage().c_str());
        return 2;
    }
    if (parsed->help)
    {
        std::printf("%s", LaunchOptions::Help().c_str());
        return 0;
    }
    if (parsed->version)
    {
        std::printf("tindra %s\n", GameVersion());
        return 0;
    }
    LaunchOptions::Current() = *parsed;
    // Output files are named relative to where the player started the game, not the asset folder we move to.
    for (std::string* output : {&LaunchOptions::Current().dumpWorld, &LaunchOptions::Current().screenshot,
                                &LaunchOptions::Current().recording})
    {
        if (!output->empty())
        {
            *output = std::filesystem::absolute(*output).string();
        }
    }
    const LaunchOptions& options = LaunchOptions::Current();
    Trace::Enable(options.trace);
    InstallStopSignals();

    if (!options.inputScript.empty() && !InputScript::Current().Load(options.inputScript, error))
    {
        std::fprintf(stderr, "tindra: %s\n", error.c_str());
        return 2;
    }

    if (!options.recording.empty() &&
        !InputRecorder::Current().Open(options.recording, RecordingHeader(options), error))
    {
        std::fprintf(stderr, "tindra: %s\n", error.c_str());
        return 2;
    }

    const DataFolder data = ChangeToDataFolder();
    if (!data.error.empty())
    {
        std::fprintf(stderr, "tindra: %s\n", data.error.c_str());
        return 1;
    }
    Trace::Write("assets: %s\n", data.root.c_str());
    InstallAccessViolationHandler();
    VideoSettings::Load();
    Progress::Current().Load();
    Records::Current().Load();

    try
    {
        RunGame(options);
    }
    catch (const Tools::Jerk& jerk)
    {
        std::printf("%s\n", jerk.message.c_str());
        std::fflush(stdout);
        std::abort();
    }

    // A run recorded only in part would replay a different game: the user must hear of it.
    const bool recorded = InputRecorder::Current().Close(error);
    if (!recorded)
    {
        std::fprintf(stderr, "tindra: %s\n", error.c_str());
    }
    VideoSettings::Save();
    Progress::Current().Save(); // the time played and the counts since the last checkpoint
    if (options.stats)
    {
        for (const std::string& line : FrameStats::Get().EnterLines())
        {
            std::printf("%s\n", line.c_str());
        }
        std::printf("%s\n", FrameStats::Get().Line().c_str());
    }
    // Everything but the audio device and the window, which the engine left for the exit to release.
    SDL_QuitSubSystem(SDL_WasInit(0) & ~(SDL_INIT_AUDIO | SDL_INIT_VIDEO));
    return recorded ? 0 : 2;
}

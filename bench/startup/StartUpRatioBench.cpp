// Start-up measured against this machine's own floor: the game's `--frames 1` (process start, window,
// context, audio, content, the first frame, teardown) and a minimal SDL2 + OpenGL program that only opens a
// window and clears it, started the same way and in turns, so a busy or slow machine moves both alike.
// This binary links nothing of the game: a child's peak memory starts from its parent's size, so the
// parent must stay small for the children's figures to be their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

constexpr int turns = 7;

struct Run
{
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    bool ok = false;
};

/// A program built next to this one, or empty when it is not there.
std::string Sibling(const char* name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string path = error ? std::string() : (self.parent_path() / name).string();
    return !path.empty() && access(path.c_str(), X_OK) == 0 ? path : std::string();
}

/// Starts `args` and waits for it: its wall time from spawn to exit and its peak resident memory.
Run RunToEnd(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
    {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Reports the medians of both programs, the ratio of their times (goal: at most 1.3) and how far the
/// game's peak memory is above the floor's (goal: at most 20 MB); and the same against the program that
/// draws one triangle, what any program that draws pays on this GL stack.
void BM_StartUpAgainstMinimalWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    const std::string game = Sibling("tindra");
    const std::string floor = Sibling("minimal_window");
    const std::string drawing = Sibling("minimal_triangle");
    if (!display || !*display || game.empty() || floor.empty() || drawing.empty())
    {
        state.SkipWithError("needs a display (run under xvfb-run) and tindra, minimal_window and "
                            "minimal_triangle beside this");
        return;
    }
    std::vector<double> gameSeconds, floorSeconds, gameMegabytes, floorMegabytes;
    std::vector<double> drawingSeconds, drawingMegabytes;
    for (auto _ : state)
    {
        for (int turn = 0; turn < turns; ++turn)
        {
            const Run ours = RunToEnd({game, "--frames", "1"});
            const Run theirs = RunToEnd({floor});
            const Run drawn = RunToEnd({drawing});
            if (!ours.ok || !theirs.ok || !drawn.ok)
            {
                state.SkipWithError(!ours.ok     ? "tindra --frames 1 failed"
                                    : !theirs.ok ? "minimal_window failed"
                                                 : "minimal_triangle failed");
                return;
            }
            drawingSeconds.push_back(drawn.seconds);
            drawingMegabytes.push_back(drawn.peakMegabytes);
            gameSeconds.push_back(ours.seconds);
            floorSeconds.push_back(theirs.seconds);
            gameMegabytes.push_back(ours.peakMegabytes);
            floorMegabytes.push_back(theirs.peakMegabytes);
        }
    }
    const double gameMs = Median(gameSeconds) * 1000.0;
    const double floorMs = Median(floorSeconds) * 1000.0;
    state.counters["game_ms"] = gameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["time_ratio"] = gameMs / floorMs;
    state.counters["game_MB"] = Median(gameMegabytes);
    state.counters["floor_MB"] = Median(floorMegabytes);
    state.counters["above_floor_MB"] = Median(gameMegabytes) - Median(floorMegabytes);
    const double drawingMs = Median(drawingSeconds) * 1000.0;
    state.counters["triangle_ms"] = drawingMs;
    state.counters["time_ratio_to_triangle"] = gameMs / drawingMs;
    state.counters["triangle_MB"] = Median(drawingMegabytes);
    state.counters["above_triangle_MB"] = Median(gameMegabytes) - Median(drawingMegabytes);
}
BENCHMARK(BM_StartUpAgainstMinimalWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

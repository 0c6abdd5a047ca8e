#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

/// The game binary built next to this one.
std::string GameBinary()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / "tindra").string();
}

/// Runs the game to the end of its first frame and back out; returns false if it could not run or failed.
bool RunOneFrame(const std::string& binary)
{
    std::vector<std::string> args{binary, "--frames", "1"};
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
    {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Wall time of `tindra --frames 1`: process start, engine start-up, the first level's first frame and
/// teardown, as a player waits for it. Needs a display (run under xvfb-run) so the window, context and
/// first frame are real. (The child's peak memory cannot be read from here: a child spawned from this
/// process starts its high-water mark at this process's size; measure it with /usr/bin/time instead.)
void BM_StartUp(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    const std::string binary = GameBinary();
    if (!display || !*display || binary.empty() || access(binary.c_str(), X_OK) != 0)
    {
        state.SkipWithError("needs a display and the tindra binary next to this one: run under xvfb-run");
        return;
    }
    for (auto _ : state)
    {
        if (!RunOneFrame(binary))
        {
            state.SkipWithError("tindra --frames 1 failed");
            return;
        }
    }
}
BENCHMARK(BM_StartUp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include <GL/glew.h>

#include "engine/AssetRoot.h"
#include "engine/VideoSettings.h"
#include "graphics/AssetRegistry.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"

using namespace Vantri;

namespace
{

constexpr int meshCount = 200;
constexpr int facesPerMesh = 100; // 20,000 triangles in all
constexpr int lineCount = 2000;

/// The benchmark scene: 200 meshes of 100 small triangles spread over the view, then 2,000 world lines.
class Scene
{
public:
    Scene()
    {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> local(-6.0f, 6.0f);
        std::uniform_real_distribution<float> spread(-120.0f, 120.0f);
        std::uniform_real_distribution<float> shade(0.0f, 1.0f);
        for (int m = 0; m < meshCount; ++m)
        {
            std::vector<glm::vec2> vertices;
            std::vector<MeshFace> faces;
            for (int f = 0; f < facesPerMesh; ++f)
            {
                const std::int32_t base = static_cast<std::int32_t>(vertices.size());
                for (int v = 0; v < 3; ++v)
                {
                    vertices.emplace_back(local(random), local(random));
                }
                faces.push_back({base, base + 1, base + 2, f % 4});
            }
            meshes.emplace_back(std::make_unique<Mesh>(std::move(vertices), std::vector<MeshEdge>{},
                                                       std::move(faces), glm::vec2(0.0f)));
            placements.push_back(Translation4(spread(random), spread(random) * 0.55f));
            layers.push_back(static_cast<std::int32_t>(m % 8));
        }
        for (int i = 0; i < 4; ++i)
        {
            colours.emplace_back(shade(random), shade(random), shade(random), 1.0f);
        }
        for (int l = 0; l < lineCount; ++l)
        {
            lines.emplace_back(spread(random), spread(random) * 0.55f);
        }
    }

    /// Builds the frame: every mesh (each face outlined when `outlined`, as for a selected object), then
    /// every line, through the game's draw paths.
    void Draw(GraphicsManager& graphics, bool outlined = false) const
    {
        for (std::size_t m = 0; m < meshes.size(); ++m)
        {
            graphics.DrawMesh(meshes[m].Id(), colours, placements[m], layers[m], false, outlined);
        }
        Matrix4 lineDepth;
        lineDepth[11] = 0.05f;
        for (std::size_t l = 0; l + 1 < lines.size(); ++l)
        {
            graphics.DrawWorldLine(lines[l], lines[l + 1], colours[l % 4], lineDepth);
        }
        graphics.DrawWorldLine(lines.back(), lines.front(), colours[0], lineDepth);
    }

private:
    std::vector<RegisteredMesh> meshes;
    std::vector<Matrix4> placements;
    std::vector<std::int32_t> layers;
    std::vector<Colour> colours;
    std::vector<glm::vec2> lines;
};

/// The straightforward submission for comparison: a buffer created, filled, drawn and deleted for every
/// primitive, with the attribute locations looked up by name each time.
class BufferPerPrimitive : public DrawTarget
{
public:
    explicit BufferPerPrimitive(unsigned int program_) : program(program_)
    {
        // Its own vertex array, so the renderer's attribute setup is left alone.
        glGenVertexArrays(1, &vertexArray);
    }
    ~BufferPerPrimitive() override
    {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
    BufferPerPrimitive(const BufferPerPrimitive&) = delete;
    BufferPerPrimitive& operator=(const BufferPerPrimitive&) = delete;

    void DrawLines(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            Draw(v + 2 * i, 2, GL_LINES);
        }
        counts.lines += count;
    }
    void DrawTriangles(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            Draw(v + 3 * i, 3, GL_TRIANGLES);
        }
        counts.triangles += count;
    }

    RenderCounts counts;

private:
    void Draw(const Vertex* v, GLsizei n, GLenum mode)
    {
        glBindVertexArray(vertexArray);
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, n * static_cast<GLsizeiptr>(sizeof(Vertex)), v, GL_STATIC_DRAW);
        const char* names[] = {"position", "red", "green", "blue", "alpha"};
        for (int a = 0; a < 5; ++a)
        {
            const GLint location = glGetAttribLocation(program, names[a]);
            glVertexAttribPointer(static_cast<GLuint>(location), a == 0 ? 3 : 1, GL_FLOAT, GL_FALSE,
                                  sizeof(Vertex), reinterpret_cast<const void*>(a == 0 ? 0 : 8 + 4 * a));
            glEnableVertexAttribArray(static_cast<GLuint>(glGetAttribLocation(program, names[a])));
        }
        glUseProgram(program);
        glDrawArrays(mode, 0, n);
        glDeleteBuffers(1, &buffer);
        ++counts.drawCalls;
    }

    unsigned int program;
    unsigned int vertexArray = 0;
};

GraphicsManager* Graphics(benchmark::State& state)
{
    ChangeToAssetRoot();
    VideoSettings::File().root["fullscreen"] = false;
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics->CanDraw())
    {
        state.SkipWithError("needs a display: run under xvfb-run");
        return nullptr;
    }
    Camera::Get()->Reset();
    return graphics;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

/// CPU time of the whole process so far, the rasteriser's threads included, in milliseconds: unlike the
/// wall clock, it barely moves when other programs share the cores.
double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Frames of the scene: CPU time to build (`build`: the game's draw calls) and submit (`submit`: the last
/// uploads and draw calls) a frame, driver work inside the draw calls included, and the whole frame with
/// the rasterising (glFinish) and the swap, and the process's CPU time for the whole frame (`work_ms`).
/// `submit` returns the frame's counts.
template <typename Build, typename Submit>
void RunFrames(benchmark::State& state, GraphicsManager& graphics, Build build, Submit submit)
{
    const Scene scene;
    double cpuMs = 0.0;
    double frameMs = 0.0;
    double workMs = 0.0;
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        const double workStart = ProcessMilliseconds();
        build(scene);
        const RenderCounts counts = submit();
        const Clock::time_point submitted = Clock::now();
        glFinish();
        graphics.EndFrame();
        glFinish();
        const Clock::time_point done = Clock::now();
        workMs += ProcessMilliseconds() - workStart;
        drawCalls += counts.drawCalls;
        triangles += counts.triangles;
        cpuMs += Milliseconds(submitted - start);
        frameMs += Milliseconds(done - start);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["triangles"] = static_cast<double>(triangles) / frames;
    state.counters["cpu_ms"] = cpuMs / frames;
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["work_ms"] = workMs / frames;
}

/// Frames of the scene through the batched renderer, every face outlined when `outlined`.
void RenderThroughRenderer(benchmark::State& state, bool outlined)
{
    GraphicsManager* graphics = Graphics(state);
    if (!graphics)
    {
        return;
    }
    Renderer& renderer = *graphics->GetRenderer();
    RunFrames(
        state, *graphics, [&](const Scene& scene) { scene.Draw(*graphics, outlined); },
        [&]
        {
            renderer.Flush();
            return renderer.TakeFrameCounts();
        });
}

/// 20,000 triangles and 2,000 lines through the batched renderer.
void BM_RenderScene(benchmark::State& state)
{
    RenderThroughRenderer(state, false);
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/// The same scene with every object selected: each face followed by its red outline, 60,000 more segments.
void BM_RenderSceneSelected(benchmark::State& state)
{
    RenderThroughRenderer(state, true);
}
BENCHMARK(BM_RenderSceneSelected)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/// The selected scene against the plain one, a frame of each in turn so that a drift in the machine's speed
/// moves both alike: their mean frame times (the whole frame, rasterising and swap included) and the
/// ratio of selected to plain (goal: at most 1.5).
void BM_RenderSceneSelectedAgainstPlain(benchmark::State& state)
{
    GraphicsManager* graphics = Graphics(state);
    if (!graphics)
    {
        return;
    }
    Renderer& renderer = *graphics->GetRenderer();
    const Scene scene;
    const auto frame = [&](bool outlined)
    {
        const Clock::time_point start = Clock::now();
        scene.Draw(*graphics, outlined);
        renderer.Flush();
        renderer.TakeFrameCounts();
        glFinish();
        graphics->EndFrame();
        glFinish();
        return Milliseconds(Clock::now() - start);
    };
    double plainMs = 0.0;
    double selectedMs = 0.0;
    for (auto _ : state)
    {
        plainMs += frame(false);
        selectedMs += frame(true);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainMs / frames;
    state.counters["selected_ms"] = selectedMs / frames;
    state.counters["ratio"] = selectedMs / plainMs;
}
BENCHMARK(BM_RenderSceneSelectedAgainstPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

/// Only the game's side of a frame: draw-space math and batching into a CPU array, no OpenGL.
void BM_BuildScene(benchmark::State& state)
{
    /// Keeps the vertices as the renderer's batch would.
    class Collect : public DrawTarget
    {
    public:
        void DrawLines(const Vertex* v, std::size_t count) override
        {
            vertices.insert(vertices.end(), v, v + 2 * count);
        }
        void DrawTriangles(const Vertex* v, std::size_t count) override
        {
            vertices.insert(vertices.end(), v, v + 3 * count);
        }
        std::vector<Vertex> vertices;
    } collect;
    GraphicsManager* graphics = Graphics(state);
    if (!graphics)
    {
        return;
    }
    const Scene scene;
    graphics->SetDrawTarget(&collect);
    for (auto _ : state)
    {
        collect.vertices.clear();
        scene.Draw(*graphics);
        benchmark::DoNotOptimize(collect.vertices.data());
    }
    graphics->SetDrawTarget(nullptr);
    state.counters["vertices"] = static_cast<double>(collect.vertices.size());
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

/// The same scene with a buffer and a draw call per primitive, for comparison.
void BM_RenderSceneBufferPerPrimitive(benchmark::State& state)
{
    GraphicsManager* graphics = Graphics(state);
    if (!graphics)
    {
        return;
    }
    BufferPerPrimitive naive(graphics->GetRenderer()->Program().Id());
    RunFrames(
        state, *graphics,
        [&](const Scene& scene)
        {
            naive.counts = RenderCounts();
            graphics->SetDrawTarget(&naive);
            scene.Draw(*graphics);
            graphics->SetDrawTarget(nullptr);
        },
        [&] { return naive.counts; });
}
BENCHMARK(BM_RenderSceneBufferPerPrimitive)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

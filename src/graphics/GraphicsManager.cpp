#include "graphics/GraphicsManager.h"

#include "engine/Singleton.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <GL/glew.h>
#include <glm/common.hpp>
#include <stb_image_write.h>

#include "engine/FrameRateController.h"
#include "engine/FrameStats.h"
#include "engine/LaunchOptions.h"
#include "engine/ScreenView.h"
#include "engine/VideoSettings.h"
#include "graphics/AssetRegistry.h"
#include "graphics/Camera.h"
#include "graphics/EditorLink.h"
#include "graphics/Letters.h"
#include "graphics/MeshInstance.h"
#include "graphics/ObjectDrawing.h"
#include "graphics/Occluders.h"
#include "objects/GameObject.h"

namespace Vantri
{

namespace
{

constexpr std::int32_t windowWidth = 1280;
constexpr std::int32_t windowHeight = 720;
const Colour outlineRed{1.0f, 0.0f, 0.0f, 1.0f};

/// Totals for `--stats`; they outlive the manager because the stats line is printed after teardown.
struct RenderTotals
{
    std::uint64_t frames = 0;
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
};

RenderTotals& Totals()
{
    static RenderTotals totals;
    return totals;
}

double PerFrame(std::uint64_t total)
{
    // No frames yet gives 0 instead of a division by zero; 300 triangles over 2 frames give 150.
    const RenderTotals& totals = Totals();
    return totals.frames ? static_cast<double>(total) / static_cast<double>(totals.frames) : 0.0;
}

void RegisterStatsOnce()
{
    // The flag outlives the manager, so one created again after Destroy does not add the two
    // fields twice.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    FrameStats::Get().AddField("draw_calls", [] { return PerFrame(Totals().drawCalls); });
    FrameStats::Get().AddField("triangles", [] { return PerFrame(Totals().triangles); });
}

/// The 2D part of a final draw matrix: draw-space position = (f00 x + f01 y + tx, f10 x + f11 y + ty).
struct DrawSpace
{
    float f00, f01, f10, f11, tx, ty;

    glm::vec2 Apply(glm::vec2 p) const { return {f00 * p.x + f01 * p.y + tx, f10 * p.x + f11 * p.y + ty}; }
};

DrawSpace FromFinal(const Matrix4& f, float tx, float ty)
{
    // Elements 0, 1, 4 and 5 are the 2x2 part of the matrix; 3 and 7 hold the x and y translation,
    // which callers pass separately because the layer rules change it.
    return {f[0], f[1], f[4], f[5], tx, ty};
}

/// The draw-space transform of a local matrix on a layer. Layers 0 and 4 move the origin by their parallax
/// rule only, so shapes keep their size; screen space places the origin from -1 to 1 and ignores the camera.
DrawSpace MakeDrawSpace(Matrix4 m, std::int32_t layer, bool screenSpace)
{
    if (screenSpace)
    {
        // Origin -1 lands at 0, 0 at 0.5 and 1 at 1. The 2x2 part is not halved, so at scale 1 a
        // local length of 1 spans the whole view.
        return FromFinal(m, (m[3] + 1.0f) * 0.5f, (m[7] + 1.0f) * 0.5f);
    }
    if (layer == 0)
    {
        // This 4 cancels the 0.25 below for the object's own x, so objects keep their horizontal
        // spacing while camera movement in x counts for a quarter. There is no such factor for y,
        // where object and camera offsets both shrink to a tenth.
        m[3] *= 4.0f;
    }
    const Matrix4 f = Multiply(Camera::Get()->GetViewProjection(), m);
    switch (layer)
    {
    case 0:
        return FromFinal(f, (f[3] + 1.0f) * 0.25f, (f[7] + 1.0f) * 0.1f);
    case 4:
        // Origins on this layer shift 1.75 times as far in x and 1.9 times as far in y as on an
        // ordinary layer; an origin at -0.5 lands at 0.875 and 0.95.
        return FromFinal(f, (f[3] + 1.0f) * 1.75f, (f[7] + 1.0f) * 1.9f);
    default:
        return FromFinal(f, f[3], f[7]);
    }
}

Vertex MakeVertex(glm::vec2 p, const Colour& c, float z)
{
    return {p.x, p.y, z, c.r, c.g, c.b, c.a};
}

/// The mouse-to-world frame: the window's display mode (its desktop size in full screen) and the camera.
ScreenView LiveScreenView()
{
    ScreenView view;
    // Find instead of Get, so that converting a mouse position cannot create a window as a side
    // effect.
    const GraphicsManager* graphics = GraphicsManager::Find();
    SDL_Window* sdlWindow = graphics ? graphics->GetWindow()->GetSdlWindow() : nullptr;
    SDL_DisplayMode mode;
    // If the mode cannot be read, the view keeps the window size that ScreenView starts with.
    if (sdlWindow && SDL_GetWindowDisplayMode(sdlWindow, &mode) == 0 && mode.w > 0 && mode.h > 0)
    {
        view.windowWidth = static_cast<float>(mode.w);
        view.windowHeight = static_cast<float>(mode.h);
    }
    const Camera* camera = Camera::Get();
    const glm::vec4& position = camera->GetPosition();
    view.cameraPosition = {position.x, position.y, 1.0f};
    view.cameraRight = {camera->GetRight().x, camera->GetRight().y, 0.0f};
    view.cameraUp = {camera->GetUp().x, camera->GetUp().y, 0.0f};
    view.viewWidth = camera->GetWidth();
    view.viewHeight = camera->GetHeight();
    return view;
}

bool Indexes(const MeshFace& face, std::size_t vertexCount)
{
    // One bad index rejects the whole face: with 4 vertices, 0 to 3 pass, while -1 and 4 fail.
    const auto inside = [vertexCount](std::int32_t i)
    { return i >= 0 && static_cast<std::size_t>(i) < vertexCount; };
    return inside(face.point1) && inside(face.point2) && inside(face.point3);
}

/// True when this frame's picture must be kept for `--screenshot`: the last frame of a `--frames` run, or
/// every frame when the run ends some other way (the copy is taken before the swap clears it).
bool ScreenshotFrame()
{
    const LaunchOptions& options = LaunchOptions::Current();
    if (options.screenshot.empty())
    {
        return false;
    }
    // With frames at 10 the copy is made once frameCount reaches 9. A negative value means no
    // fixed length, so each frame overwrites the previous copy and the last one remains.
    return options.frames < 0 || FrameRateController::Get()->frameCount + 1 >= options.frames;
}

} // namespace

GraphicsManager* GraphicsManager::Get()
{
    return Singleton<GraphicsManager>::Get();
}

GraphicsManager* GraphicsManager::Find()
{
    return Singleton<GraphicsManager>::Find();
}

void GraphicsManager::Destroy()
{
    Singleton<GraphicsManager>::Destroy();
}

GraphicsManager::GraphicsManager()
{
    RegisterStatsOnce();
    window.reset(new Window(VideoSettings::Fullscreen(), windowWidth, windowHeight));
    if (window && window->CanDraw())
    {
        renderer.reset(new Renderer());
    }
    // Borrowed from the renderer's unique_ptr. It is null when nothing can be drawn, and the draw
    // methods test for that before using it.
    target = renderer.get();
    if (window)
    {
        // Covers an editor installed before the window existed; EditorLink::Install covers the
        // opposite order.
        if (EditorLink* editor = EditorLink::Installed())
        {
            editor->AttachWindow(window->GetSdlWindow(), window->GetGlContext());
        }
    }
    LoadLetters();
    Objects::SetDrawFunction(&DrawGameObject);
    SetScreenViewSource(&LiveScreenView);
    // The first frame starts from the background too, not from whatever the new buffer held.
    if (renderer)
    {
        renderer->Clear(backgroundColour.r, backgroundColour.g, backgroundColour.b, backgroundColour.a);
    }
}

void GraphicsManager::LeaveForExit()
{
    // Taking the context down frees every shader variant and buffer the driver built, then the display
    // connection: several milliseconds of work the process exit does anyway, all at once.
    if (GraphicsManager* graphics = Find())
    {
        graphics->WriteAskedScreenshot();
    }
}

void GraphicsManager::WriteAskedScreenshot()
{
    const std::string& screenshot = LaunchOptions::Current().screenshot;
    if (!screenshot.empty())
    {
        WriteScreenshot(screenshot);
    }
}

GraphicsManager::~GraphicsManager()
{
    WriteAskedScreenshot();
    SetScreenViewSource(nullptr);
    Objects::SetDrawFunction(nullptr);
    ClearLetters();
    renderer.reset();
    // The UI's GL objects need the context, so the UI stops before the window goes.
    if (EditorLink* editor = EditorLink::Installed())
    {
        editor->DetachWindow();
    }
    window.reset();
}

void GraphicsManager::Flush()
{
    if (renderer)
    {
        renderer->Flush();
    }
}

void GraphicsManager::BeginFrame()
{
    // The first picture goes out without them (a splash draws no outlines), and they are ready long
    // before a level's first frame needs them.
    if (renderer && FrameRateController::Get()->frameCount > 0)
    {
        renderer->PrepareOutlines();
    }
}

void GraphicsManager::EndFrame()
{
    RenderTotals& totals = Totals();
    // Counted before the early return, so a headless run still reports its frames, with no draw
    // calls or triangles.
    ++totals.frames;
    if (!renderer)
    {
        return;
    }
    renderer->Flush();
    // The copy belongs between flush and swap: by now the pending primitives are in the back
    // buffer, and after the swap its contents can no longer be relied on.
    if (ScreenshotFrame())
    {
        CaptureFrame();
    }
    window->Swap();
    // BeginFrame does nothing, so this clear is what gives the next frame its fresh background.
    renderer->Clear(backgroundColour.r, backgroundColour.g, backgroundColour.b, backgroundColour.a);
    const RenderCounts counts = renderer->TakeFrameCounts();
    totals.drawCalls += counts.drawCalls;
    totals.triangles += counts.triangles;
}

DrawTarget* GraphicsManager::SetDrawTarget(DrawTarget* newTarget)
{
    DrawTarget* old = target;
    // Pending primitives are drawn before the switch, so they stay ahead of whatever the new
    // target does.
    if (old == renderer.get())
    {
        Flush();
    }
    target = newTarget ? newTarget : renderer.get();
    // The renderer is reported as null, which a later call turns back into the renderer. A caller
    // can therefore restore the previous state by passing the result straight back.
    return old == renderer.get() ? nullptr : old;
}

// Sends one triangle already in draw space. Alpha above 0 sends the face, with its edges in the
// same call when outlined; alpha of 0 or less sends the edges at most. The target must not be
// null, which both callers check first.
void GraphicsManager::EmitTriangle(const glm::vec2 (&p)[3], const Colour& colour, float z, bool outline,
                                   const Colour& outlineColour)
{
    const Vertex triangle[3] = {MakeVertex(p[0], colour, z), MakeVertex(p[1], colour, z),
                                MakeVertex(p[2], colour, z)};
    if (colour.a > 0.0f)
    {
        if (outline)
        {
            target->DrawOutlinedTriangles(triangle, 1, outlineColour);
        }
        else
        {
            target->DrawTriangles(triangle, 1);
        }
    }
    else if (outline)
    {
        // An invisible face keeps its outline.
        Vertex edges[6];
        EdgesOf(triangle, outlineColour, edges);
        target->DrawLines(edges, 3);
    }
}

namespace
{

/// The draw-space box around every vertex of `mesh` placed by `space`.
DrawBox BoundsOf(const Mesh& mesh, const DrawSpace& space)
{
    // Starting from reversed infinities lets the first vertex set both corners. A mesh without
    // vertices would keep them reversed, and InView rejects such a box.
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());
    for (const glm::vec2& vertex : mesh.GetVertices())
    {
        const glm::vec2 p = space.Apply(vertex);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low.x, low.y, high.x, high.y};
}

// Draw space runs 0..1 across the view on both axes.
bool InView(const DrawBox& box)
{
    // Tests overlap, not containment: a box from -0.5 to 1.5 passes, and so does one that just
    // touches an edge of the view.
    return box.right >= 0.0f && box.left <= 1.0f && box.top >= 0.0f && box.bottom <= 1.0f;
}

/// Tells `target` about the boxes the mesh fills with opaque faces, when the drawing keeps them upright.
/// `boxes` is scratch space.
void OfferOccluders(DrawTarget& target, const Mesh& mesh, const std::vector<Colour>& colours,
                    const DrawSpace& space, float z, std::vector<DrawBox>& boxes)
{
    // Rotation or shear would tilt the boxes, and an upright rectangle around a tilted one claims
    // area that the faces leave open. Quarter turns are skipped too, since their off-diagonal
    // terms are not zero.
    if (space.f01 != 0.0f || space.f10 != 0.0f)
    {
        return;
    }
    FindFilledBoxes(mesh, colours, boxes);
    for (const DrawBox& box : boxes)
    {
        const glm::vec2 a = space.Apply({box.left, box.bottom});
        const glm::vec2 b = space.Apply({box.right, box.top});
        // A negative scale swaps the corners: with f00 at -0.5 and tx at 0.75, x values 0 and 1
        // become 0.75 and 0.25. Taking minimum and maximum puts left and right back in order.
        target.AddOccluder({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                           z);
    }
}

} // namespace

void GraphicsManager::SendFaces(bool outlined)
{
    // Keeps zero-count calls away from the target, for instance when an invisible face comes first
    // in a mesh.
    if (scratch.empty())
    {
        return;
    }
    if (outlined)
    {
        target->DrawOutlinedTriangles(scratch.data(), scratch.size() / 3, outlineRed);
    }
    else
    {
        target->DrawTriangles(scratch.data(), scratch.size() / 3);
    }
    // Clearing a vector keeps its capacity, so later runs can reuse the memory.
    scratch.clear();
}

void GraphicsManager::DrawMesh(std::int32_t meshId, const std::vector<Colour>& colourTable, Matrix4 m,
                               std::int32_t layer, bool screenSpace, bool outline)
{
    const Mesh* mesh = AssetRegistry::Get().GetMesh(meshId);
    if (!target || !mesh || colourTable.empty())
    {
        return;
    }
    // Replaces whatever depth the caller's matrix carried, so a mesh's depth comes from its layer
    // alone; layer 4 gives about 0.43.
    m[11] = LayerDepth(layer);
    const float z = m[11];
    const DrawSpace space = MakeDrawSpace(m, layer, screenSpace);
    const std::vector<glm::vec2>& vertices = mesh->GetVertices();
    const std::size_t tableSize = colourTable.size();
    // Faces without outlines go out as one run; with outlines each face's lines follow it, in order.
    scratch.clear();
    for (const MeshFace& face : mesh->GetFaces())
    {
        // Faces are checked at load, but an editor may have shortened the vertex list since.
        if (!Indexes(face, vertices.size()))
        {
            continue;
        }
        // The unsigned cast and the modulo keep the index inside the table, which is known not to
        // be empty here. With 4 entries, colour 6 picks entry 2 and -1 picks entry 3.
        const Colour& colour = colourTable[static_cast<std::uint32_t>(face.color) % tableSize];
        const glm::vec2 p[3] = {space.Apply(vertices[static_cast<std::size_t>(face.point1)]),
                                space.Apply(vertices[static_cast<std::size_t>(face.point2)]),
                                space.Apply(vertices[static_cast<std::size_t>(face.point3)])};
        if (colour.a > 0.0f)
        {
            scratch.push_back(MakeVertex(p[0], colour, z));
            scratch.push_back(MakeVertex(p[1], colour, z));
            scratch.push_back(MakeVertex(p[2], colour, z));
        }
        else if (outline)
        {
            // An invisible face keeps its outline, in its place among the others' faces and outlines.
            SendFaces(true);
            EmitTriangle(p, colour, z, true, outlineRed);
        }
    }
    // Sends what is left since the last invisible outlined face; without such faces this is the
    // whole mesh in one call.
    SendFaces(outline);
    if (!screenSpace)
    {
        // Follows the sending of the faces, because an occluder describes faces the target has
        // already received.
        OfferOccluders(*target, *mesh, colourTable, space, z, filledBoxes);
    }
}

bool GraphicsManager::IsMeshInView(std::int32_t meshId, Matrix4 m, std::int32_t layer) const
{
    const Mesh* mesh = AssetRegistry::Get().GetMesh(meshId);
    if (!mesh || mesh->GetVertices().empty())
    {
        return false;
    }
    m[11] = LayerDepth(layer);
    // Tests the box around the mesh, not its faces, so an L-shaped mesh counts as in view even if
    // just its empty corner is on screen.
    return InView(BoundsOf(*mesh, MakeDrawSpace(m, layer, false)));
}

void GraphicsManager::DrawMeshUnlessHidden(std::int32_t meshId, const std::vector<Colour>& colourTable,
                                           const Matrix4& matrix, std::int32_t layer, bool outline)
{
    const Mesh* mesh = AssetRegistry::Get().GetMesh(meshId);
    if (!target || !mesh || mesh->GetVertices().empty())
    {
        return;
    }
    Matrix4 m = matrix;
    m[11] = LayerDepth(layer);
    // Uses the same matrix, layer depth and world-space rule as DrawMesh below, so the box holds
    // everything sent between BeginHideable and EndHideable.
    const DrawBox box = BoundsOf(*mesh, MakeDrawSpace(m, layer, false));
    if (!InView(box))
    {
        return;
    }
    target->BeginHideable(box, LayerDepth(layer));
    // Even when this returns early, for example on an empty colour table, control comes back here
    // and the hideable section is closed.
    DrawMesh(meshId, colourTable, matrix, layer, false, outline);
    target->EndHideable();
}

void GraphicsManager::DrawMeshInstance(const MeshInstance& instance, const Matrix4& objectMatrix,
                                       std::int32_t layer, bool outline)
{
    // The part's own placement applies first and the object's matrix second, so parts move, turn
    // and scale with their object.
    DrawMesh(instance.MeshId(), instance.GetColours(), Multiply(objectMatrix, instance.affine), layer, false,
             outline);
}

void GraphicsManager::DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Colour& colour,
                                   const Matrix4& m, std::int32_t layer, bool screenSpace, bool outline,
                                   const Colour& outlineColour)
{
    if (!target)
    {
        return;
    }
    const DrawSpace space = MakeDrawSpace(m, layer, screenSpace);
    const glm::vec2 p[3] = {space.Apply(a), space.Apply(b), space.Apply(c)};
    // Unlike DrawMesh, the depth is taken from the caller's matrix; here the layer selects just
    // the parallax rule. Callers must set m[11] themselves.
    EmitTriangle(p, colour, m[11], outline, outlineColour);
}

void GraphicsManager::DrawWorldLine(glm::vec2 p1, glm::vec2 p2, const Colour& colour, const Matrix4& m)
{
    if (!target)
    {
        return;
    }
    const Matrix4 f = Multiply(Camera::Get()->GetViewProjection(), m);
    const glm::vec4 a = Multiply(f, glm::vec4(p1.x, p1.y, 0.0f, 1.0f));
    const glm::vec4 b = Multiply(f, glm::vec4(p2.x, p2.y, 0.0f, 1.0f));
    // The depth is the matrix's own z translation, not the z that the camera transform produced in
    // a and b.
    const Vertex line[2] = {MakeVertex({a.x, a.y}, colour, m[11]), MakeVertex({b.x, b.y}, colour, m[11])};
    target->DrawLines(line, 1);
}

void GraphicsManager::DrawRay(float x, float y, float length, float angle, const Colour& colour)
{
    Matrix4 m;
    m[11] = 0.01f;
    // The end points are already world coordinates, so the matrix is there to carry the depth.
    // From (2, 3) with length 5 and angle 0 the segment ends at (7, 3).
    DrawWorldLine({x, y}, {x + std::cos(angle) * length, y + std::sin(angle) * length}, colour, m);
}

void GraphicsManager::DrawPolygonTriangle(const std::vector<glm::vec2>& points, const Colour& colour,
                                          const Matrix4& m, std::int32_t layer, bool screenSpace,
                                          bool outline, const Colour& outlineColour)
{
    if (points.size() < 3)
    {
        return;
    }
    DrawTriangle(points[0], points[1], points[2], colour, m, layer, screenSpace, outline, outlineColour);
}

std::vector<std::uint8_t> GraphicsManager::ReadPixels(int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels;
    if (!renderer || width <= 0 || height <= 0)
    {
        return pixels;
    }
    // Without this, primitives still waiting in the renderer would be missing from the pixels.
    renderer->Flush();
    // Four bytes per pixel, widened before multiplying so that large sizes do not overflow int.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, which matches the buffer size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GraphicsManager::CaptureFrame()
{
    // The size is stored beside the pixels because WriteScreenshot may use the copy much later and
    // needs the dimensions it was taken with.
    window->GetDrawableSize(lastFrameWidth, lastFrameHeight);
    lastFrame = ReadPixels(0, 0, lastFrameWidth, lastFrameHeight);
}

bool GraphicsManager::WriteScreenshot(const std::string& path)
{
    // After the last frame the back buffer is already cleared, so the captured copy is what was shown.
    if (lastFrame.empty() && renderer)
    {
        CaptureFrame();
    }
    if (lastFrame.empty())
    {
        std::fprintf(stderr, "Tindra: no screenshot written to %s: nothing was drawn (no display)\n",
                     path.c_str());
        return false;
    }
    // OpenGL returns the bottom row first and PNG stores the top row first. The flip is a global
    // stb setting, so it is switched off again after the write.
    stbi_flip_vertically_on_write(1);
    // Four channels per pixel, and a row stride of width times 4 bytes: 5120 for a frame 1280
    // pixels wide.
    const int ok = stbi_write_png(path.c_str(), lastFrameWidth, lastFrameHeight, 4, lastFrame.data(),
                                  lastFrameWidth * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok)
    {
        std::fprintf(stderr, "Tindra: could not write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Vantri

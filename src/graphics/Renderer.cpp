#include "graphics/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <SDL.h>

namespace Vantri
{

namespace
{

/// Attribute names the shader contract fixes, with their component count and byte offset; `integer` ones
/// reach the shader as unsigned integers, bit for bit.
struct Attribute
{
    const char* name;
    GLint size;
    std::size_t offset;
    bool integer = false;
};

constexpr Attribute attributes[] = {
    {"position", 3, offsetof(Vertex, x)},  {"red", 1, offsetof(Vertex, red)},
    {"green", 1, offsetof(Vertex, green)}, {"blue", 1, offsetof(Vertex, blue)},
    {"alpha", 1, offsetof(Vertex, alpha)},
};

// The colours and the third corner travel as one block of four integers: fill, line, c.x and c.y.
constexpr Attribute edgeAttributes[] = {
    {"position", 3, offsetof(EdgeVertex, x)},
    {"coloursAndCorner", 4, offsetof(EdgeVertex, fill), true},
    {"ends", 4, offsetof(EdgeVertex, ax)},
};

/// Room for a menu's frame up front (a screen of text and widgets is a few thousand vertices); a level's
/// frames grow it, doubling, in their first frames. Every page of the buffer is faulted in and cleared
/// by the software rasteriser when it is made, which is start-up time and memory no menu uses.
constexpr std::size_t initialCapacity = (1u << 13) * sizeof(Vertex);

Vertex MakeVertex(glm::vec2 p, const Colour& c, float z)
{
    return {p.x, p.y, z, c.r, c.g, c.b, c.a};
}

/// Bits of the default framebuffer's depth buffer; 24 when the driver will not say.
int DepthBits()
{
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits);
    for (int drained = 0; drained < 8 && glGetError() != GL_NO_ERROR; ++drained)
    {
    }
    return bits > 0 ? bits : 24;
}

} // namespace

Renderer::Renderer(const char* vertexShaderPath, const char* fragmentShaderPath,
                   const char* outlineShaderFolder)
    : program(vertexShaderPath, fragmentShaderPath), outlineFolder(outlineShaderFolder), batch(DepthBits())
{
    // These only affect contexts created later; kept so that any context made after us asks for 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    CreateDeviceObjects();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.0, 1.0);
    staged.reserve(initialCapacity / sizeof(Vertex));
    batch.DecideEdgeShapesWith(
        [this]
        {
            PrepareOutlines();
            return edgeShapes;
        });
}

void Renderer::PrepareOutlines()
{
    if (edgeProgram)
    {
        return;
    }
    const auto outlineProgram = [this](const char* fragment)
    {
        return std::make_unique<ShaderProgram>(
            outlineFolder + "edge.vs",
            std::vector<std::string>{outlineFolder + "outline.glsl", outlineFolder + fragment});
    };
    edgeProgram = outlineProgram("edge.fs");
    segmentProgram = outlineProgram("segment.fs");
    edgeShapes = edgeProgram->Linked() && segmentProgram->Linked();
    batch.UseEdgeShapes(edgeShapes);
    if (edgeShapes)
    {
        glGenVertexArrays(1, &edgeArray);
        glBindVertexArray(edgeArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer); // whatever else drew since, the attributes point here
        PointEdgeAttributes(0);
        glBindVertexArray(vertexArray);
    }
}

Renderer::~Renderer()
{
    DestroyDeviceObjects();
}

void Renderer::CreateDeviceObjects()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bufferCapacity = initialCapacity;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
    // Locations are looked up once: the program never changes after construction.
    for (const Attribute& attribute : attributes)
    {
        const int location = program.AttributeLocation(attribute.name);
        if (location < 0)
        {
            continue;
        }
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.size, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(attribute.offset));
        glEnableVertexAttribArray(static_cast<GLuint>(location));
    }
    program.Use();
}

// The edge shapes sit after the frame's plain vertices, so their attributes start there. Both outline
// programs share the vertex shader, whose inputs have fixed locations.
void Renderer::PointEdgeAttributes(std::size_t byteOffset)
{
    for (const Attribute& attribute : edgeAttributes)
    {
        const int location = edgeProgram->AttributeLocation(attribute.name);
        if (location < 0)
        {
            continue;
        }
        const void* at = reinterpret_cast<const void*>(byteOffset + attribute.offset);
        if (attribute.integer)
        {
            glVertexAttribIPointer(static_cast<GLuint>(location), attribute.size, GL_UNSIGNED_INT,
                                   sizeof(EdgeVertex), at);
        }
        else
        {
            glVertexAttribPointer(static_cast<GLuint>(location), attribute.size, GL_FLOAT, GL_FALSE,
                                  sizeof(EdgeVertex), at);
        }
        glEnableVertexAttribArray(static_cast<GLuint>(location));
    }
}

void Renderer::DestroyDeviceObjects()
{
    if (vertexBuffer != 0)
    {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
    for (unsigned int* array : {&vertexArray, &edgeArray})
    {
        if (*array != 0)
        {
            glDeleteVertexArrays(1, array);
            *array = 0;
        }
    }
    bufferCapacity = 0;
}

void Renderer::Clear(float red, float green, float blue, float alpha)
{
    Flush();
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch.NewFrame();
}

void Renderer::DrawLines(const Vertex* vertices, std::size_t count)
{
    batch.AddLines(vertices, count);
    counts.lines += count;
}

void Renderer::DrawTriangles(const Vertex* vertices, std::size_t count)
{
    batch.AddTriangles(vertices, count);
    counts.triangles += count;
}

void Renderer::DrawOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline)
{
    batch.AddOutlinedTriangles(vertices, count, outline);
    counts.triangles += count;
    counts.lines += 3 * count;
}

void Renderer::DrawLine(glm::vec2 p1, glm::vec2 p2, const Colour& colour, float z)
{
    const Vertex line[2] = {MakeVertex(p1, colour, z), MakeVertex(p2, colour, z)};
    DrawLines(line, 1);
}

void Renderer::DrawFilledTriangle(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, const Colour& colour, float z)
{
    const Vertex triangle[3] = {MakeVertex(p1, colour, z), MakeVertex(p2, colour, z),
                                MakeVertex(p3, colour, z)};
    DrawTriangles(triangle, 1);
}

void Renderer::Upload()
{
    const std::size_t plainBytes = staged.size() * sizeof(Vertex);
    const std::size_t edgeBytes = edgeStaged.size() * sizeof(EdgeVertex);
    const std::size_t needed = plainBytes + edgeBytes;
    // New storage only when the frame outgrew the old one: the software rasteriser would fault in every
    // page of a fresh buffer each frame, and drivers keep vertices already drawn safe on their own.
    if (needed > bufferCapacity)
    {
        while (bufferCapacity < needed)
        {
            bufferCapacity *= 2;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (plainBytes > 0)
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(plainBytes), staged.data());
    }
    if (edgeBytes > 0)
    {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(plainBytes),
                        static_cast<GLsizeiptr>(edgeBytes), edgeStaged.data());
        glBindVertexArray(edgeArray);
        PointEdgeAttributes(plainBytes);
        glBindVertexArray(vertexArray);
    }
}

void Renderer::Select(const DrawRange& range)
{
    glBindVertexArray(range.edges ? edgeArray : vertexArray);
    (range.edges ? (range.lines ? *segmentProgram : *edgeProgram) : program).Use();
}

void Renderer::DrawRanges()
{
    bool blending = true;
    const DrawRange plain;
    const DrawRange* current = &plain;
    for (const DrawRange& range : ranges)
    {
        if (range.edges != current->edges || (range.edges && range.lines != current->lines))
        {
            Select(range);
        }
        current = &range;
        // Opaque primitives overwrite what they cover, so blending them would only cost time.
        if (range.blended != blending)
        {
            blending = range.blended;
            if (blending)
            {
                glEnable(GL_BLEND);
            }
            else
            {
                glDisable(GL_BLEND);
            }
        }
        glDrawArrays(range.lines && !range.edges ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(range.first),
                     static_cast<GLsizei>(range.count));
        ++counts.drawCalls;
    }
    if (current->edges)
    {
        Select(plain);
    }
    // Blending stays on between flushes, as the fixed state has it.
    if (!blending)
    {
        glEnable(GL_BLEND);
    }
}

void Renderer::Flush()
{
    if (batch.Empty())
    {
        return;
    }
    if (vertexBuffer == 0)
    {
        batch.Drop();
        return;
    }
    Viewport viewport;
    if (edgeShapes)
    {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, box);
        viewport = {static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
                    static_cast<float>(box[3])};
    }
    batch.Build(staged, edgeStaged, ranges, viewport);
    // Counted as sent; what the batch found hidden never reaches OpenGL.
    counts.triangles -= std::min<std::uint64_t>(counts.triangles, batch.HiddenTriangles());
    counts.lines -= std::min<std::uint64_t>(counts.lines, batch.HiddenSegments());
    if (staged.empty() && edgeStaged.empty())
    {
        return;
    }
    // The UI pass binds its own objects; ours are bound again before every flush.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    program.Use();
    Upload();
    DrawRanges();
}

RenderCounts Renderer::TakeFrameCounts()
{
    const RenderCounts taken = counts;
    counts = RenderCounts();
    return taken;
}

} // namespace Vantri

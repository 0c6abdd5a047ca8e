#include "graphics/Renderer.h"

#include <cstddef>

#include <GL/glew.h>
#include <SDL.h>

namespace Vantri
{

namespace
{

/// Attribute names the shader contract fixes, with their component count and byte offset.
struct Attribute
{
    const char* name;
    GLint size;
    std::size_t offset;
};

constexpr Attribute attributes[] = {
    {"position", 3, offsetof(Vertex, x)},  {"red", 1, offsetof(Vertex, red)},
    {"green", 1, offsetof(Vertex, green)}, {"blue", 1, offsetof(Vertex, blue)},
    {"alpha", 1, offsetof(Vertex, alpha)},
};

/// Room for a typical frame up front, so the buffer rarely has to grow.
constexpr std::size_t initialCapacity = 1u << 16;

Vertex MakeVertex(glm::vec2 p, const Colour& c, float z)
{
    return {p.x, p.y, z, c.r, c.g, c.b, c.a};
}

} // namespace

Renderer::Renderer(const char* vertexShaderPath, const char* fragmentShaderPath)
    : program(vertexShaderPath, fragmentShaderPath)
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
    pending.reserve(initialCapacity);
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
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

void Renderer::DestroyDeviceObjects()
{
    if (vertexBuffer != 0)
    {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
    if (vertexArray != 0)
    {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
    bufferCapacity = 0;
}

void Renderer::Clear(float red, float green, float blue, float alpha)
{
    Flush();
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Append(Kind kind, const Vertex* vertices, std::size_t vertexCount)
{
    if (vertexCount == 0)
    {
        return;
    }
    // A change of primitive kind ends the run: drawing order between lines and triangles must hold.
    if (pendingKind != kind)
    {
        Flush();
        pendingKind = kind;
    }
    pending.insert(pending.end(), vertices, vertices + vertexCount);
}

void Renderer::DrawLines(const Vertex* vertices, std::size_t count)
{
    Append(Kind::Lines, vertices, count * 2);
    counts.lines += count;
}

void Renderer::DrawTriangles(const Vertex* vertices, std::size_t count)
{
    Append(Kind::Triangles, vertices, count * 3);
    counts.triangles += count;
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
    const std::size_t needed = pending.size();
    if (needed > bufferCapacity)
    {
        while (bufferCapacity < needed)
        {
            bufferCapacity *= 2;
        }
    }
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(needed * sizeof(Vertex)), pending.data());
}

void Renderer::Flush()
{
    if (pending.empty() || vertexBuffer == 0)
    {
        pending.clear();
        return;
    }
    // The UI pass binds its own objects; ours are bound again before every draw.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    program.Use();
    Upload();
    const GLenum mode = pendingKind == Kind::Lines ? GL_LINES : GL_TRIANGLES;
    glDrawArrays(mode, 0, static_cast<GLsizei>(pending.size()));
    ++counts.drawCalls;
    pending.clear();
}

RenderCounts Renderer::TakeFrameCounts()
{
    const RenderCounts taken = counts;
    counts = RenderCounts();
    return taken;
}

} // namespace Vantri

/*
 * Builds an OpenGL program from shader files and owns it until destruction. The two-path
 * constructor forwards to the list one, which joins the fragment files in order, compiles both
 * stages, links them and keeps the program name with the link result. A stage that fails to
 * compile is reported but still attached, so the failure ends up in the link result. A current
 * context is needed from construction to destruction.
 */
#include "graphics/ShaderProgram.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <GL/glew.h>

#include "engine/Trace.h"

namespace Vantri
{

namespace
{

constexpr GLsizei logSize = 512;

/// The whole file, or an empty string (traced) when it cannot be read.
std::string ReadSource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Trace::Write("ShaderProgram: cannot read %s\n", path.c_str());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Compiles one stage; on failure returns false with the (at most 512 character) log in `log`.
bool Compile(GLuint shader, const std::string& source, char (&log)[logSize])
{
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
    {
        return true;
    }
    // Terminated first, so the caller can print the log even when OpenGL writes nothing into it.
    log[0] = '\0';
    glGetShaderInfoLog(shader, logSize, nullptr, log);
    return false;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath)
    : ShaderProgram(vertexPath, std::vector<std::string>{fragmentPath})
{
}

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::vector<std::string>& fragmentPaths)
{
    std::string fragmentSource;
    std::string fragmentNames;
    for (const std::string& path : fragmentPaths)
    {
        // Joined with no separator: a file without a final newline runs into the first line of the
        // next one.
        fragmentSource += ReadSource(path);
        // Two paths a.fs and b.fs give "a.fs + b.fs" for the error message.
        fragmentNames += (fragmentNames.empty() ? "" : " + ") + path;
    }
    char log[logSize];
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    if (!Compile(vertex, ReadSource(vertexPath), log))
    {
        Trace::Write("ShaderProgram: %s did not compile: %s\n", vertexPath.c_str(), log);
    }
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    if (!Compile(fragment, fragmentSource, log))
    {
        std::printf("ERROR: Fragment shader %s could not be compiled: %s\n", fragmentNames.c_str(), log);
    }

    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    linked = ok == GL_TRUE;
    if (!linked)
    {
        log[0] = '\0';
        glGetProgramInfoLog(id, logSize, nullptr, log);
        std::printf("ERROR: Shader linking failed: %s\n", log);
    }
    // The linked program keeps what it needs; the stage objects are no longer used.
    glDetachShader(id, vertex);
    glDetachShader(id, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram()
{
    if (id != 0)
    {
        glDeleteProgram(id);
        id = 0;
    }
}

void ShaderProgram::Use() const
{
    glUseProgram(id);
}

int ShaderProgram::AttributeLocation(const char* name) const
{
    // Asking an unlinked program for a location is an OpenGL error, so that case answers -1
    // without the call.
    return linked ? glGetAttribLocation(id, name) : -1;
}

} // namespace Vantri

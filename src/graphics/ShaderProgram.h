#pragma once
#include <string>
#include <vector>

namespace Vantri
{

/// One linked GLSL program built from a vertex and a fragment shader file. Needs a current context.
class ShaderProgram
{
public:
    /// Reads, compiles and links both files. Failures are reported on standard output (the vertex
    /// shader silently) and leave a program that draws nothing; construction never throws.
    ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath);
    /// As above, the fragment shader being the files one after another (the first holds the version line):
    /// programs that share functions keep them in one file.
    ShaderProgram(const std::string& vertexPath, const std::vector<std::string>& fragmentPaths);
    /// Deletes the program; the handle reads 0 afterwards.
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Makes the program current.
    void Use() const;
    /// The OpenGL program name (0 once released).
    unsigned int Id() const { return id; }
    /// True when linking succeeded.
    bool Linked() const { return linked; }
    /// Location of a vertex attribute, or -1 when the program has none of that name.
    int AttributeLocation(const char* name) const;

private:
    unsigned int id = 0;
    bool linked = false;
};

} // namespace Vantri

#version 330 core
// Flat colour: every vertex of a primitive carries the same one.
flat in vec4 vertexColour;

out vec4 fragmentColour;

void main()
{
    fragmentColour = vertexColour;
}

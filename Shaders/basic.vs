#version 330 core
// Draw space runs 0..1 across the viewport on both axes; z in 0..1 becomes the fragment's depth unchanged.
in vec3 position;
in float red;
in float green;
in float blue;
in float alpha;

// Every vertex of a primitive carries the same colour, so nothing needs interpolating across it.
flat out vec4 vertexColour;

void main()
{
    gl_Position = vec4(position.xy * 2.0 - 1.0, position.z * 2.0 - 1.0, 1.0);
    vertexColour = vec4(red, green, blue, alpha);
}

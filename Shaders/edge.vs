#version 330 core
// Shapes that draw segments and outlined faces a pixel at a time: the corner in draw space (0..1 across
// the viewport, z the depth), the fill, the line colour, and the segment or face in window pixels.
// Fixed locations: the face and the segment programs share this shader and one vertex array.
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 fill;
layout(location = 2) in vec4 line;
layout(location = 3) in vec4 ends;   // a.xy, b.xy
layout(location = 4) in vec3 corner; // c.xy, then 1 for a segment or 3 for a face

flat out vec4 fillColour;
flat out vec4 lineColour;
flat out vec4 segment;
flat out vec3 third;

void main()
{
    gl_Position = vec4(position.xy * 2.0 - 1.0, position.z * 2.0 - 1.0, 1.0);
    fillColour = fill;
    lineColour = line;
    segment = ends;
    third = corner;
}

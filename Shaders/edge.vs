#version 330 core
// Shapes that draw segments and outlined faces a pixel at a time: the corner in draw space (0..1 across
// the viewport, z the depth), then what every corner of the shape shares. The face and the segment
// programs share this shader and one vertex array, so the inputs have fixed locations.
layout(location = 0) in vec3 position;
layout(location = 1) in uvec4 coloursAndCorner; // fill and line as four bytes each, then c.xy's bits
layout(location = 2) in vec4 ends;              // a.xy, b.xy

// Only two values reach the pixels: the rasteriser pays for each one on every triangle.
flat out uvec4 colours;
flat out vec4 segment;

void main()
{
    gl_Position = vec4(position.xy * 2.0 - 1.0, position.z * 2.0 - 1.0, 1.0);
    colours = coloursAndCorner;
    segment = ends;
}

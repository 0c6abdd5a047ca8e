#version 330 core
// What the outline programs share: their inputs, and the test for the pixels a one-pixel line lights.
// "precise" keeps the test computed the same wherever it is inlined, so a face's edge lights exactly the
// pixels the same segment drawn on its own does. edge.fs or segment.fs follows this file.
#extension GL_ARB_gpu_shader5 : require
#extension GL_ARB_shading_language_packing : require
flat in uvec4 colours; // fill and line colours as four bytes each, then a face's third corner's bits
flat in vec4 segment; // a.xy, b.xy in window pixels

out vec4 fragmentColour;

vec4 FillColour()
{
    return unpackUnorm4x8(colours.x);
}

vec4 LineColour()
{
    return unpackUnorm4x8(colours.y);
}

// A line from p to q lights, in each column it crosses (each row when it climbs more than it runs), the
// pixel whose centre lies within half a pixel of it: from p on, q itself left to the next edge.
bool OnLine(vec2 p, vec2 q, vec2 centre)
{
    precise vec2 d = q - p;
    precise float t;
    precise float off;
    if (abs(d.x) >= abs(d.y))
    {
        if (d.x == 0.0)
        {
            return false;
        }
        t = (centre.x - p.x) / d.x;
        off = centre.y - (p.y + t * d.y);
    }
    else
    {
        t = (centre.y - p.y) / d.y;
        off = centre.x - (p.x + t * d.x);
    }
    return t >= 0.0 && t < 1.0 && off >= -0.5 && off < 0.5;
}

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
// pixel whose centre lies within half a pixel of it: from p on, q itself left to the next edge. Returns
// whether it lights `centre` (x: 1 or 0) and which side of the line the centre lies on (y: the sign).
vec2 EdgeTest(vec2 p, vec2 q, vec2 centre)
{
    precise vec2 d = q - p;
    bool acrossMore = abs(d.x) >= abs(d.y);
    // The longer axis first: the same steps either way, one division.
    precise vec2 dm = acrossMore ? d : d.yx;
    precise vec2 pm = acrossMore ? p : p.yx;
    precise vec2 cm = acrossMore ? centre : centre.yx;
    precise float t = (cm.x - pm.x) / dm.x;
    precise float off = cm.y - (pm.y + t * dm.y);
    bool lit = dm.x != 0.0 && t >= 0.0 && t < 1.0 && off >= -0.5 && off < 0.5;
    return vec2(lit ? 1.0 : 0.0, acrossMore ? off * d.x : -off * d.y);
}

bool OnLine(vec2 p, vec2 q, vec2 centre)
{
    return EdgeTest(p, q, centre).x > 0.5;
}

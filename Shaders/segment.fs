#version 330 core
// A segment alone: lights the pixels a one-pixel line from a to b would; every other pixel of its (slightly
// larger) shape is dropped. The test is edge.fs's, word for word, so a segment drawn here lights exactly
// the pixels the same edge of an outlined face does there.
#extension GL_ARB_gpu_shader5 : require
flat in vec4 fillColour;
flat in vec4 lineColour;
flat in vec4 segment;
flat in vec3 third;

out vec4 fragmentColour;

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

void main()
{
    if (!OnLine(segment.xy, segment.zw, gl_FragCoord.xy))
    {
        discard;
    }
    fragmentColour = lineColour;
}

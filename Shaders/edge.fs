#version 330 core
// "precise" keeps every edge's test computed the same way wherever it is inlined, so a face's edge lights
// exactly the pixels the same segment drawn on its own does.
#extension GL_ARB_gpu_shader5 : require
// Lights the pixels a one-pixel line along each edge would, and fills the rest of a face's inside; every
// other pixel of the (slightly larger) shape is dropped.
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

float Side(vec2 p, vec2 q, vec2 centre)
{
    return (q.x - p.x) * (centre.y - p.y) - (q.y - p.y) * (centre.x - p.x);
}

void main()
{
    vec2 centre = gl_FragCoord.xy;
    vec2 a = segment.xy;
    vec2 b = segment.zw;
    vec2 c = third.xy;
    bool face = third.z > 1.5;
    if (OnLine(a, b, centre) || (face && (OnLine(b, c, centre) || OnLine(c, a, centre))))
    {
        fragmentColour = lineColour;
        return;
    }
    if (face)
    {
        float s1 = Side(a, b, centre);
        float s2 = Side(b, c, centre);
        float s3 = Side(c, a, centre);
        if ((s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0))
        {
            fragmentColour = fillColour;
            return;
        }
    }
    discard;
}

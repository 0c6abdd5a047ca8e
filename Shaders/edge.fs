// Follows outline.glsl. Lights the pixels a one-pixel line along each edge of a face would, and fills the
// rest of its inside; every other pixel of the (slightly larger) shape is dropped.

float Side(vec2 p, vec2 q, vec2 centre)
{
    return (q.x - p.x) * (centre.y - p.y) - (q.y - p.y) * (centre.x - p.x);
}

void main()
{
    vec2 centre = gl_FragCoord.xy;
    vec2 a = segment.xy;
    vec2 b = segment.zw;
    vec2 c = uintBitsToFloat(colours.zw);
    if (OnLine(a, b, centre) || OnLine(b, c, centre) || OnLine(c, a, centre))
    {
        fragmentColour = LineColour();
        return;
    }
    float s1 = Side(a, b, centre);
    float s2 = Side(b, c, centre);
    float s3 = Side(c, a, centre);
    if ((s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0))
    {
        fragmentColour = FillColour();
        return;
    }
    discard;
}

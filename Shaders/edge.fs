// Follows outline.glsl. Lights the pixels a one-pixel line along each edge of a face would, and fills the
// rest of its inside; every other pixel of the (slightly larger) shape is dropped.

void main()
{
    vec2 centre = gl_FragCoord.xy;
    vec2 a = segment.xy;
    vec2 b = segment.zw;
    vec2 c = uintBitsToFloat(colours.zw);
    vec2 ab = EdgeTest(a, b, centre);
    vec2 bc = EdgeTest(b, c, centre);
    vec2 ca = EdgeTest(c, a, centre);
    if (ab.x + bc.x + ca.x > 0.5)
    {
        fragmentColour = LineColour();
        return;
    }
    // Inside when on the same side of all three edges.
    if ((ab.y >= 0.0 && bc.y >= 0.0 && ca.y >= 0.0) || (ab.y <= 0.0 && bc.y <= 0.0 && ca.y <= 0.0))
    {
        fragmentColour = FillColour();
        return;
    }
    discard;
}

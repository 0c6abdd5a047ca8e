// Follows outline.glsl. A segment alone: lights the pixels a one-pixel line from a to b would; every other
// pixel of its (slightly larger) shape is dropped.

void main()
{
    if (!OnLine(segment.xy, segment.zw, gl_FragCoord.xy))
    {
        discard;
    }
    fragmentColour = LineColour();
}

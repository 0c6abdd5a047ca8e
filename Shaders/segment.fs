// Follows outline.glsl. A segment alone, or the three edges of a face drawn as a triangle: lights the
// pixels a one-pixel line along each would; every other pixel of the (slightly larger) shape is dropped.
// The fill, which this program never paints, holds how many edges there are: 1 (a-b) or 3 (a-b, b-c, c-a).

void main()
{
    vec2 centre = gl_FragCoord.xy;
    vec2 a = segment.xy;
    vec2 b = segment.zw;
    vec2 c = uintBitsToFloat(colours.zw);
    bool allThree = colours.x == 3u;
    if (!(OnLine(a, b, centre) || (allThree && (OnLine(b, c, centre) || OnLine(c, a, centre)))))
    {
        discard;
    }
    fragmentColour = LineColour();
}

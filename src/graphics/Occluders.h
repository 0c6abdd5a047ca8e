#pragma once
#include <vector>

#include "graphics/DrawTarget.h"

namespace Vantri
{

class Mesh;

/// The rectangles a frame fills with opaque faces, each at its layer depth, and the question whether
/// nearer ones hide a far rectangle completely. The software rasteriser pays for every pixel of every
/// layer, so a far backdrop behind a cave's walls is better not sent at all.
class Occluders
{
public:
    /// Remembers that `box` is filled at depth `z` (copied).
    void Add(const DrawBox& box, float z);
    /// True when the rectangles nearer than `z` (smaller depths) together fill the part of `box` inside
    /// the view, or when no part of it is inside the view. Seams narrower than a hundredth of a pixel
    /// between neighbours count as filled: their edges come from separate matrices and differ by rounding.
    bool Hide(const DrawBox& box, float z) const;
    /// Forgets every rectangle: a new frame.
    void Clear() { entries.clear(); }

private:
    struct Entry
    {
        DrawBox box;
        float z;
    };
    bool FillsStrip(const DrawBox& target, float left, float right, float z) const;

    std::vector<Entry> entries;
    mutable std::vector<float> edges;   // scratch: the strips' borders
    mutable std::vector<DrawBox> spans; // scratch: what fills one strip
};

/// Writes to `boxes` (replaced) every upright rectangle the mesh fills with opaque paint, in the mesh's own
/// space: two faces, opaque in `colours`, that split it along a diagonal. Rectangles that share a whole side
/// are merged, so a platform's earth and its grass on top come out as one.
void FindFilledBoxes(const Mesh& mesh, const std::vector<Colour>& colours, std::vector<DrawBox>& boxes);

} // namespace Vantri

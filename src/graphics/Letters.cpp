/*
 * Keeps one shared table of glyph meshes and turns strings into rows of mesh draws. LoadLetters
 * fills the slots in a fixed order, and GlyphIndex computes slot numbers that rely on exactly that
 * order, so the two must change together. DrawText looks the bytes up, skips slot 0 and hands the
 * other glyphs to the graphics manager by registry id; until the table is full it draws nothing
 * and returns 0. ClearLetters empties the table, after which LoadLetters can fill it again.
 */
#include "graphics/Letters.h"

#include <memory>

#include "graphics/AssetRegistry.h"
#include "graphics/GraphicsManager.h"

namespace Vantri
{

namespace
{

// Must equal the slot LoadLetters fills last: 1 blank + 26 letters + 10 digits = 37.
constexpr std::size_t copyrightIndex = 37;
constexpr float advance = 0.7f;
constexpr std::int32_t textLayer = 5;

/// The glyph meshes, owned here: their ids stay registered exactly as long as they are loaded.
struct LetterTable
{
    std::vector<RegisteredMesh> glyphs;
    std::vector<Colour> colours;
};

LetterTable& Table()
{
    // The registry is created first so that it outlives the glyphs at process exit.
    AssetRegistry::Get();
    static LetterTable table;
    return table;
}

bool IsCopyrightAt(const std::string& text, std::size_t i)
{
    // Adding to i rather than subtracting from the size keeps texts shorter than three bytes from
    // wrapping the unsigned length.
    return i + 2 < text.size() && text[i] == '(' && text[i + 1] == 'c' && text[i + 2] == ')';
}

} // namespace

void LoadLetters()
{
    LetterTable& table = Table();
    if (!table.glyphs.empty())
    {
        return;
    }
    table.glyphs.reserve(letterCount);
    // Slot 0 is an empty mesh, so letters start at 1 and 0 can mean a gap.
    table.glyphs.emplace_back(std::make_unique<Mesh>());
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        table.glyphs.push_back(AssetRegistry::Get().LoadMesh(std::string("Letters/Capital/") + letter));
    }
    for (char digit = '0'; digit <= '9'; ++digit)
    {
        table.glyphs.push_back(AssetRegistry::Get().LoadMesh(std::string("Letters/Numbers/") + digit));
    }
    table.glyphs.push_back(AssetRegistry::Get().LoadMesh("Letters/Symbols/copyright"));
    table.colours = {{0.0f, 0.0f, 0.0f, 1.0f},
                     {0.05f, 0.05f, 0.05f, 1.0f},
                     {0.1f, 0.1f, 0.1f, 1.0f},
                     {0.2f, 0.2f, 0.2f, 1.0f}};
}

void ClearLetters()
{
    LetterTable& table = Table();
    table.glyphs.clear();
    table.colours.clear();
}

bool LettersLoaded()
{
    return Table().glyphs.size() == letterCount;
}

std::int32_t LetterMeshId(std::size_t index)
{
    const LetterTable& table = Table();
    return index < table.glyphs.size() ? table.glyphs[index].Id() : -1;
}

const std::vector<Colour>& TextColours()
{
    return Table().colours;
}

std::size_t GlyphIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return static_cast<std::size_t>(c - 64);
    }
    if (c >= 'a' && c <= 'z')
    {
        return static_cast<std::size_t>(c - 96);
    }
    if (c >= '0' && c <= '9')
    {
        // '0' is 48, so it lands on 27, right after Z at 26, and '9' lands on 36.
        return static_cast<std::size_t>(c - 21);
    }
    return 0;
}

std::size_t DrawText(const std::string& text, const Matrix4& matrix, std::int32_t alignment, bool screenSpace)
{
    if (!LettersLoaded())
    {
        return 0;
    }
    const float step = advance * matrix[0];
    const std::size_t n = text.size();
    const float count = static_cast<float>(n);
    // For "AB" at x scale 2 the step is 1.4, so centring shifts the start left by 1.4 and right
    // alignment by 2.8.
    const float offset = alignment == AlignRight    ? count * step
                         : alignment == AlignCentre ? count * step / 2.0f
                                                    : 0.0f;
    float x = matrix[3];
    GraphicsManager* graphics = GraphicsManager::Get();
    for (std::size_t i = 0; i < n; ++i)
    {
        std::size_t glyph = GlyphIndex(text[i]);
        if (IsCopyrightAt(text, i))
        {
            glyph = copyrightIndex;
            i += 2; // the three bytes make one glyph and one advance
        }
        if (glyph != 0)
        {
            Matrix4 m = matrix;
            m[0] = step;
            m[3] = x - offset;
            graphics->DrawMesh(LetterMeshId(glyph), TextColours(), m, textLayer, screenSpace, false);
        }
        x += step;
    }
    return n;
}

} // namespace Vantri

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathTools.h"
#include "graphics/DrawTarget.h"

namespace Vantri
{

/// Where a line of text sits relative to its origin.
enum TextAlignment : std::int32_t
{
    AlignLeft = 0,
    AlignRight = 1,
    AlignCentre = 2,
};

/// Number of glyph slots: blank, A to Z, 0 to 9, the copyright sign.
constexpr std::size_t letterCount = 38;

/// Loads the glyph meshes (blank, "Letters/Capital/A".."Z", "Letters/Numbers/0".."9",
/// "Letters/Symbols/copyright") and the text colours; does nothing when already loaded.
void LoadLetters();
/// Empties the letter table and the text colours and frees the glyph meshes.
void ClearLetters();
/// True between `LoadLetters` and `ClearLetters`.
bool LettersLoaded();
/// Registry id of glyph slot `index` (0 to 37), or -1 when not loaded or out of range.
std::int32_t LetterMeshId(std::size_t index);
/// The four colours every glyph is painted with (empty when not loaded).
const std::vector<Colour>& TextColours();

/// Glyph slot of byte `c`: 1-26 letters (either case), 27-36 digits, 0 for anything drawn as a gap.
std::size_t GlyphIndex(char c);

/// Draws `text` on one line from the origin of `matrix` (its x scale sets the glyph width and advance,
/// 0.7 of it each) on layer 5. "(c)" draws the copyright sign. Returns the number of bytes processed.
std::size_t DrawText(const std::string& text, const Matrix4& matrix, std::int32_t alignment,
                     bool screenSpace);

} // namespace Vantri

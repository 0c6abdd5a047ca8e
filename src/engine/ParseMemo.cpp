/*
 * Keeps built objects in one process-wide map for as long as at least one scope is alive. The
 * scope count decides both whether Keep stores anything and when the map is emptied, and a lookup
 * needs the file's current text, so ReadText comes before it.
 */
#include "engine/ParseMemo.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace Vantri
{

namespace
{

struct Kept
{
    std::string text;
    std::shared_ptr<const void> built;
};

struct Memo
{
    int scopes = 0;
    std::unordered_map<std::string, Kept> byKey; // kind, a newline, then the path
};

Memo& TheMemo()
{
    static Memo memo;
    return memo;
}

// The newline marks where the kind ends: without it, kind "ab" with path "c" and kind "a" with
// path "bc" would share the key "abc".
std::string KeyOf(const char* kind, const std::string& path)
{
    return std::string(kind) + '\n' + path;
}

} // namespace

ParseMemo::Scope::Scope()
{
    ++TheMemo().scopes;
}

ParseMemo::Scope::~Scope()
{
    // An inner scope that takes the count from 2 to 1 leaves the entries for the outer one.
    if (--TheMemo().scopes == 0)
    {
        TheMemo().byKey.clear();
    }
}

bool ParseMemo::Active()
{
    return TheMemo().scopes > 0;
}

bool ParseMemo::ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::stringstream stream;
    stream << in.rdbuf();
    text = std::move(stream).str();
    return true;
}

std::shared_ptr<const void> ParseMemo::FindAny(const char* kind, const std::string& path,
                                               const std::string& text)
{
    const Memo& memo = TheMemo();
    const auto kept = memo.byKey.find(KeyOf(kind, path));
    // The text is compared as well as the path, so a file rewritten meanwhile is read again.
    return kept != memo.byKey.end() && kept->second.text == text ? kept->second.built : nullptr;
}

void ParseMemo::Keep(const char* kind, const std::string& path, std::string text,
                     std::shared_ptr<const void> built)
{
    if (Active())
    {
        // Assigning through the key replaces an entry made from older text, so a path holds one
        // version per kind.
        TheMemo().byKey[KeyOf(kind, path)] = Kept{std::move(text), std::move(built)};
    }
}

} // namespace Vantri

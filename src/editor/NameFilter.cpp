/*
 * Searches names for typed text, byte by byte and with both sides lowered. Matching keeps the
 * names that Matches accepts, and Matches trims the query first.
 */
#include "editor/NameFilter.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Vantri
{

namespace
{

char Lower(char c)
{
    // Through unsigned char: a byte of a UTF-8 name is negative as a char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trimmed(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // The reverse search stops at the last character that is not blank, and base() gives the
    // position after it. For all-blank text first is the end and last the beginning, so the test
    // below yields an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

bool NameFilter::Matches(const std::string& name, const std::string& query)
{
    const std::string wanted = Trimmed(query);
    const auto found = std::search(name.begin(), name.end(), wanted.begin(), wanted.end(),
                                   [](char a, char b) { return Lower(a) == Lower(b); });
    // The empty test matters for an empty name, where search returns begin, which is also end.
    return wanted.empty() || found != name.end();
}

std::vector<std::string> NameFilter::Matching(const std::vector<std::string>& names, const std::string& query)
{
    std::vector<std::string> matching;
    std::copy_if(names.begin(), names.end(), std::back_inserter(matching),
                 [&query](const std::string& name) { return Matches(name, query); });
    return matching;
}

} // namespace Vantri

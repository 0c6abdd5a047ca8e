#pragma once
#include <string>
#include <vector>

namespace Vantri
{

/// What the designer types into the editor's search fields, matched against names: a name matches when it
/// holds the typed text anywhere, whatever the case. Blanks around the typed text are ignored, and nothing
/// typed matches every name.
class NameFilter
{
public:
    /// True when `name` holds `query` (without its surrounding blanks), ignoring case.
    static bool Matches(const std::string& name, const std::string& query);
    /// The names that match `query`, in the order given.
    static std::vector<std::string> Matching(const std::vector<std::string>& names, const std::string& query);
};

} // namespace Vantri

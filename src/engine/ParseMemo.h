#pragma once
#include <memory>
#include <string>

namespace Vantri
{

/// While a `ParseMemo::Scope` lives, what was built from a file is kept under the file's path and text
/// and handed out again while the text is unchanged: a level names the same few meshes and models
/// hundreds of times. Main thread only.
class ParseMemo
{
public:
    /// Keeps what is built while it lives; scopes nest, and the outermost drops everything kept.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// True while a scope lives.
    static bool Active();
    /// Reads the whole file at `path` into `text`; false (text untouched) when it cannot be opened.
    static bool ReadText(const std::string& path, std::string& text);
    /// What was kept for `kind` (one kind per stored type) and `path` when built from exactly `text`, or
    /// null. Shared with the memo, which drops its share at the end of the outermost scope.
    template <class T>
    static std::shared_ptr<const T> Find(const char* kind, const std::string& path, const std::string& text)
    {
        return std::static_pointer_cast<const T>(FindAny(kind, path, text));
    }
    /// Keeps `built`, made from `text`, for `kind` and `path`; does nothing outside a scope.
    static void Keep(const char* kind, const std::string& path, std::string text,
                     std::shared_ptr<const void> built);

private:
    static std::shared_ptr<const void> FindAny(const char* kind, const std::string& path,
                                               const std::string& text);
};

} // namespace Vantri

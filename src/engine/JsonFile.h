#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <json/json.h>

namespace Vantri
{

/// A path paired with its parsed JSON document; writes back tab-indented.
class JsonFile
{
public:
    /// Empty path, null document.
    JsonFile() = default;
    /// Loads `path`; a file that cannot be opened leaves the document null.
    explicit JsonFile(const std::string& path);
    /// Re-reads `other`'s file rather than copying its document.
    JsonFile(const JsonFile& other);
    JsonFile& operator=(const JsonFile&) = delete;

    /// Remembers `path`; returns 0 if the file opened (parsed or not), 1 if not (document unchanged). Never
    /// throws: a file that does not parse, or nests past 1000 levels, leaves the document null and says why
    /// in `ParseError`. A number too large for a double reads as 1e308 (not finite as a float).
    int Load(const std::string& path);
    /// Loads `path` for a rewrite that keeps the members it does not write: the document stays only when it
    /// parses into an object, otherwise it starts as an empty object.
    void LoadObject(const std::string& path);
    /// Aims later saves at `path` without reading it.
    void SetPath(const std::string& path_) { path = path_; }
    /// Re-reads the current path; false on success, true if the file could not be opened.
    bool Reload();
    /// Writes the document to a temporary file beside the target, flushes it to disk, renames it over the
    /// target and flushes the folder, so neither a crash nor a power cut leaves a half-written or lost
    /// file. False on success, true on failure (a failed flush too). Stale temporaries of earlier saves of
    /// this file (a save killed mid-write) are removed first.
    bool Save();
    /// Saves as `Save` does unless the file already holds exactly what `Save` would write, in which case
    /// nothing is written or flushed. False on success (an unchanged file included), true on failure.
    bool SaveIfChanged();
    /// Called with the path after every successful `Save`, so a watcher of files on disk can tell the
    /// program's own writes from other programs'; null calls nothing.
    using SavedHook = void (*)(const std::string& path);
    /// Installs the one hook every later `Save` calls.
    static void SetSavedHook(SavedHook hook);
    /// What puts an open file or folder on disk (fsync): 0 on success, otherwise -1 with errno set.
    using FlushFunction = int (*)(int fd);
    /// Replaces the flush every later `Save` uses, so a test can watch it or make it fail; null restores
    /// fsync.
    static void SetFlush(FlushFunction flush);
    /// Why the last `Save` failed ("Permission denied", "no file to save to"), empty after a success.
    const std::string& SaveError() const { return saveError; }

    /// The member `key` of the document, inserted as null when absent.
    Json::Value& operator[](const std::string& key) { return root[key]; }
    void Set(const std::string& key, const std::string& text) { root[key] = text; }
    void Set(const std::string& key, int number) { root[key] = number; }
    /// Stores {"x": v.x, "y": v.y} under `key`.
    void SetVec2(const std::string& key, const glm::vec3& v);

    const std::string& Path() const { return path; }
    /// The parser's message ("line N, column M: ...") for the last load, empty when it parsed.
    const std::string& ParseError() const { return parseError; }
    /// Text of the document exactly as `Save` would write it: a number that is not finite is reported and
    /// left out (an array element becomes null), since no reader could take it back.
    std::string ToText() const;

    Json::Value root;

private:
    /// Puts `text` in place of the file as `Save` describes; false on success.
    bool Write(const std::string& text);

    std::string path;
    std::string parseError;
    std::string saveError;
};

} // namespace Vantri

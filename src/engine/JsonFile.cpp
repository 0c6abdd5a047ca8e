#include "engine/JsonFile.h"

#include "engine/ParseMemo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Vantri
{

namespace
{

constexpr const char* temporarySuffix = ".tmp-";

Json::StreamWriterBuilder TabWriter()
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "\t";
    builder["emitUTF8"] = true;
    // Sixteen digits print a number that came from a float (made short below) as that short text, and
    // lose at most the last bit of any other double.
    builder["precision"] = 16;
    return builder;
}

/// The game's numbers are floats, stored as doubles: 2.4f is 2.4000000953674316 as a double. Each double
/// that is exactly a float becomes the double of that float's shortest text (2.4), which reads back as the
/// same float, so saved files carry no float noise.
void ShortenFloats(Json::Value& value)
{
    if (value.isArray() || value.isObject())
    {
        for (Json::Value& member : value)
        {
            ShortenFloats(member);
        }
        return;
    }
    if (value.type() != Json::realValue)
    {
        return;
    }
    const double number = value.asDouble();
    const auto single = static_cast<float>(number);
    if (!std::isfinite(number) || static_cast<double>(single) != number)
    {
        return;
    }
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, single);
    *end.ptr = '\0';
    value = std::strtod(text, nullptr);
}

/// Shortens JsonCpp's "* Line 3, Column 5\n  Syntax error..." to one line.
std::string OneLine(std::string text)
{
    for (char& c : text)
    {
        if (c == '\n')
        {
            c = ' ';
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '*'))
    {
        text.pop_back();
    }
    if (text.rfind("* ", 0) == 0)
    {
        text.erase(0, 2);
    }
    return text;
}

/// JsonCpp's own limit, set here so the message below can name it.
constexpr int nestingLimit = 1000;

/// Index just past the string literal starting at `start` (the opening quote).
std::size_t SkipString(const std::string& text, std::size_t start)
{
    std::size_t i = start + 1;
    while (i < text.size() && text[i] != '"')
    {
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

/// Index just past the comment starting at `start`, or `start` when none starts there.
std::size_t SkipComment(const std::string& text, std::size_t start)
{
    if (text.compare(start, 2, "//") == 0)
    {
        const std::size_t end = text.find('\n', start);
        return end == std::string::npos ? text.size() : end;
    }
    if (text.compare(start, 2, "/*") == 0)
    {
        const std::size_t end = text.find("*/", start + 2);
        return end == std::string::npos ? text.size() : end + 2;
    }
    return start;
}

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// True for a number literal too large for a double ("-1e400", "1e+9999").
bool Overflows(const std::string& token)
{
    // Only an exponent or more than 308 digits can leave the range of a double.
    if (token.find_first_of("eE") == std::string::npos && token.size() <= 308)
    {
        return false;
    }
    errno = 0;
    const double value = std::strtod(token.c_str(), nullptr);
    return errno == ERANGE && std::isinf(value);
}

/// JsonCpp refuses a number too large for a double and with it the whole file. Such a number becomes the
/// largest power of ten that still parses (written as long as the original, so later error columns stay
/// right): every reader of floats then sees a value that is not finite, reports it and keeps its default.
void TameHugeNumbers(std::string& text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            i = SkipString(text, i);
            continue;
        }
        if (c == '/' && SkipComment(text, i) != i)
        {
            i = SkipComment(text, i);
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsNumberCharacter(text[end]))
        {
            ++end;
        }
        const std::string token = text.substr(i, end - i);
        const std::size_t sign = c == '-' ? 1 : 0;
        if (token.size() >= sign + 5 && Overflows(token))
        {
            // Zeros in the exponent are valid JSON and pad to the original length.
            const std::string tamed =
                token.substr(0, sign) + "1e" + std::string(token.size() - sign - 5, '0') + "308";
            text.replace(i, token.size(), tamed);
        }
        i = end;
    }
}

/// Parses `text` into `root`; never throws. Returns the reason it failed, empty when it parsed.
std::string Parse(std::string text, Json::Value& root)
{
    TameHugeNumbers(text);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = nestingLimit;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    Json::Value parsed;
    try
    {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors))
        {
            return OneLine(errors).empty() ? "it does not parse" : OneLine(errors);
        }
    }
    catch (const Json::Exception& error)
    {
        // JsonCpp throws, rather than reports, a document nested past its limit.
        const std::string what = error.what();
        return what.find("stackLimit") != std::string::npos
                   ? "arrays or objects are nested more than " + std::to_string(nestingLimit) + " deep"
                   : OneLine(what);
    }
    catch (const std::bad_alloc&)
    {
        return "it is too large to read";
    }
    root = std::move(parsed);
    return "";
}

/// True when `value` holds a number that is not finite anywhere inside it.
bool HasNonFinite(const Json::Value& value)
{
    if (value.isDouble())
    {
        return !std::isfinite(value.asDouble());
    }
    for (const Json::Value& member : value)
    {
        if (HasNonFinite(member))
        {
            return true;
        }
    }
    return false;
}

/// JSON has no form for infinity or NaN (JsonCpp writes 1e+9999, which no reader takes back), so such a
/// member is left out, its reader's default standing in, and such an array element becomes null, keeping
/// the positions of the others. Each is reported.
void DropNonFinite(Json::Value& value, const std::string& where, const std::string& path)
{
    const auto isBad = [](const Json::Value& v) { return v.isDouble() && !std::isfinite(v.asDouble()); };
    if (value.isObject())
    {
        for (const std::string& key : value.getMemberNames())
        {
            const std::string inner = where.empty() ? key : where + "." + key;
            if (isBad(value[key]))
            {
                std::fprintf(stderr,
                             "JsonFile: \"%s\": \"%s\" is not a finite number; left out of the file\n",
                             path.c_str(), inner.c_str());
                value.removeMember(key);
            }
            else
            {
                DropNonFinite(value[key], inner, path);
            }
        }
    }
    else if (value.isArray())
    {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
        {
            const std::string inner = where + "[" + std::to_string(i) + "]";
            if (isBad(value[i]))
            {
                std::fprintf(stderr, "JsonFile: \"%s\": \"%s\" is not a finite number; written as null\n",
                             path.c_str(), inner.c_str());
                value[i] = Json::Value();
            }
            else
            {
                DropNonFinite(value[i], inner, path);
            }
        }
    }
}

/// Our saves write "<name>.tmp-XXXXXX" and rename it over "<name>"; one killed mid-write leaves its
/// temporary behind. Those are removed at the next save of the same file.
void RemoveStaleTemporaries(const std::string& target)
{
    namespace fs = std::filesystem;
    const fs::path file(target);
    const std::string prefix = file.filename().string() + temporarySuffix;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        const bool ours = name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
                          std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                      [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code ignored;
        if (ours && entry->is_regular_file(ignored))
        {
            fs::remove(entry->path(), ignored);
        }
    }
}

} // namespace

JsonFile::JsonFile(const std::string& path_)
{
    Load(path_);
}

JsonFile::JsonFile(const JsonFile& other)
{
    Load(other.path);
}

namespace
{

/// A parse kept by the memo: the document, or why the text did not parse.
struct Parsed
{
    Json::Value root;
    std::string error;
};

} // namespace

int JsonFile::Load(const std::string& path_)
{
    path = path_;
    std::string text;
    if (!ParseMemo::ReadText(path, text))
    {
        return 1;
    }
    if (const auto kept = ParseMemo::Find<Parsed>("json", path, text))
    {
        root = kept->root;
        parseError = kept->error;
        return 0;
    }
    Json::Value parsed;
    parseError = Parse(text, parsed);
    root = parseError.empty() ? std::move(parsed) : Json::Value();
    if (ParseMemo::Active())
    {
        ParseMemo::Keep("json", path, std::move(text),
                        std::make_shared<const Parsed>(Parsed{root, parseError}));
    }
    return 0;
}

void JsonFile::LoadObject(const std::string& path_)
{
    Load(path_);
    if (!parseError.empty() || !root.isObject())
    {
        root = Json::Value(Json::objectValue);
    }
}

bool JsonFile::Reload()
{
    return Load(path) != 0;
}

std::string JsonFile::ToText() const
{
    Json::Value written = root;
    if (HasNonFinite(root))
    {
        DropNonFinite(written, "", path);
    }
    ShortenFloats(written);
    return Json::writeString(TabWriter(), written) + "\n";
}

namespace
{

JsonFile::SavedHook& SavedHookSlot()
{
    static JsonFile::SavedHook hook = nullptr;
    return hook;
}

JsonFile::FlushFunction& FlushSlot()
{
    static JsonFile::FlushFunction flush = nullptr;
    return flush;
}

int Flush(int fd)
{
    return FlushSlot() ? FlushSlot()(fd) : fsync(fd);
}

/// Puts the folder holding `path` on disk, so that a rename into it survives a power cut. The errno of
/// the failure, 0 on success.
int FlushFolderOf(const std::string& path)
{
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return errno;
    }
    const int flushed = Flush(fd) == 0 ? 0 : errno;
    close(fd);
    return flushed;
}

} // namespace

bool JsonFile::Save()
{
    return Write(ToText());
}

bool JsonFile::SaveIfChanged()
{
    const std::string text = ToText(); // once: it reports what it leaves out
    std::string onDisk;                // a folder in the way reads as empty, which no document is
    if (!path.empty() && ParseMemo::ReadText(path, onDisk) && onDisk == text)
    {
        saveError.clear();
        return false;
    }
    return Write(text);
}

bool JsonFile::Write(const std::string& text)
{
    saveError.clear();
    if (path.empty())
    {
        saveError = "no file to save to";
        return true;
    }
    RemoveStaleTemporaries(path);
    std::string temporary = path + temporarySuffix + "XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        saveError = std::strerror(errno);
        return true;
    }
    fchmod(fd, 0644); // mkstemp makes owner-only files; a saved asset should read like any other
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
        {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == text.size() && Flush(fd) == 0;
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        saveError = std::strerror(complete ? errno : (writeErrno ? writeErrno : ENOSPC));
        std::remove(temporary.c_str());
        return true;
    }
    // Until the folder is on disk too, a power cut may bring back the old file, or none at all.
    const int folderError = FlushFolderOf(path);
    if (SavedHookSlot())
    {
        SavedHookSlot()(path); // the file on disk is ours, flushed or not
    }
    if (folderError != 0)
    {
        saveError = std::strerror(folderError);
        return true;
    }
    return false;
}

void JsonFile::SetSavedHook(SavedHook hook)
{
    SavedHookSlot() = hook;
}

void JsonFile::SetFlush(FlushFunction flush)
{
    FlushSlot() = flush;
}

void JsonFile::SetVec2(const std::string& key, const glm::vec3& v)
{
    root[key]["x"] = static_cast<double>(v.x);
    root[key]["y"] = static_cast<double>(v.y);
}

} // namespace Vantri

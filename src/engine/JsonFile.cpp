#include "engine/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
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
    return builder;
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

int JsonFile::Load(const std::string& path_)
{
    path = path_;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string document = text.str();

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    Json::Value parsed;
    parseError.clear();
    if (reader->parse(document.data(), document.data() + document.size(), &parsed, &errors))
    {
        root = std::move(parsed);
    }
    else
    {
        root = Json::Value();
        parseError = OneLine(errors);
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
    return Json::writeString(TabWriter(), root) + "\n";
}

bool JsonFile::Save()
{
    saveError.clear();
    if (path.empty())
    {
        saveError = "no file to save to";
        return true;
    }
    RemoveStaleTemporaries(path);
    const std::string text = ToText();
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
    const bool complete = written == text.size() && fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        saveError = std::strerror(complete ? errno : (writeErrno ? writeErrno : ENOSPC));
        std::remove(temporary.c_str());
        return true;
    }
    return false;
}

void JsonFile::SetVec2(const std::string& key, const glm::vec3& v)
{
    root[key]["x"] = static_cast<double>(v.x);
    root[key]["y"] = static_cast<double>(v.y);
}

} // namespace Vantri

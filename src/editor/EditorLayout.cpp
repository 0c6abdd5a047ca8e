/*
 * Carries the UI library's window layout between memory and a text file, and keeps drawn windows
 * within reach. The path from PathIn goes to Load, Save and SaveIfChanged; an empty one makes
 * loading and saving do nothing. Load checks the size, then the form of every line through
 * Problem, before the library sees any of it. KeepOnScreen touches no file: it acts on the current
 * window, so it must run between that window's Begin and End.
 */
#include "editor/EditorLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <imgui.h>

#include "engine/VideoSettings.h"

namespace Vantri
{

namespace
{

constexpr const char* fileName = "EditorLayout.ini";
// Far beyond what a few dozen windows write; anything bigger is not ours.
constexpr std::uintmax_t largestLayout = 1u << 20;
// Enough of a title bar stays on screen to take hold of it.
constexpr float titleGrip = 80.0f;

bool IsSectionHeader(const std::string& line)
{
    // "[Kind][Name]": the library's own form for every entry.
    const std::size_t middle = line.find("][");
    // The size test comes first because front() and back() need a non-empty line; "[][]" is the
    // shortest that passes.
    return line.size() >= 4 && line.front() == '[' && line.back() == ']' && middle != std::string::npos;
}

void SetAside(const std::string& path, const std::string& problem)
{
    const std::string aside = path + ".bad";
    std::error_code error;
    // With the error code a failed rename doesn't throw: it only changes the message, and the
    // damaged file stays to be reported at the next load.
    std::filesystem::rename(path, aside, error);
    std::printf("Editor: layout file \"%s\" %s; %s, the windows start where they do by default\n",
                path.c_str(), problem.c_str(),
                error ? "it could not be set aside" : ("set aside as \"" + aside + "\"").c_str());
}

} // namespace

std::string EditorLayout::PathIn(const std::string& folder)
{
    // Joined without adding a separator: "cfg/" gives "cfg/EditorLayout.ini", but "cfg" would give
    // "cfgEditorLayout.ini".
    const std::string base = folder.empty() ? VideoSettings::UserFolder() : folder;
    return base.empty() ? std::string() : base + fileName;
}

std::string EditorLayout::Problem(const std::string& text)
{
    if (text.find('\0') != std::string::npos)
    {
        return "holds a zero byte: it is not text";
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // The file is read in binary and getline drops only the newline, so "[Window][Objects]\r"
        // would otherwise fail the closing bracket test.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back(); // written on Windows
        }
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        const bool setting = !line.empty() && line.front() != '[' && line.find('=') != std::string::npos;
        if (!blank && !setting && !IsSectionHeader(line))
        {
            return "line " + std::to_string(number) + " is neither \"[Kind][Name]\" nor \"key=value\"";
        }
    }
    return {};
}

bool EditorLayout::Load(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
    {
        return false;
    }
    if (!std::filesystem::is_regular_file(path, error))
    {
        std::printf("Editor: layout file \"%s\" is not a file; the windows start where they do by default\n",
                    path.c_str());
        return false;
    }
    if (std::filesystem::file_size(path, error) > largestLayout)
    {
        SetAside(path, "is too big to be a layout");
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open ends here; the file is left in place, as nothing is known against its content.
    if (!file.good() && !file.eof())
    {
        std::printf(
            "Editor: layout file \"%s\" could not be read; the windows start where they do by default\n",
            path.c_str());
        return false;
    }
    const std::string content = text.str();
    if (const std::string problem = Problem(content); !problem.empty())
    {
        SetAside(path, problem);
        return false;
    }
    ImGui::LoadIniSettingsFromMemory(content.c_str(), content.size());
    return true;
}

bool EditorLayout::Save(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    std::size_t size = 0;
    // The library owns this buffer, so it is not freed here.
    const char* layout = ImGui::SaveIniSettingsToMemory(&size);
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the file before the rename, which Windows can refuse for an open
        // file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(layout, static_cast<std::streamsize>(size));
        // Pushes buffered bytes out now, so a full disk shows in the test below.
        file.flush();
        if (!file)
        {
            std::printf("Editor: the window layout could not be written to \"%s\"\n", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::printf("Editor: the window layout could not be kept as \"%s\": %s\n", path.c_str(),
                    error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void EditorLayout::SaveIfChanged(const std::string& path)
{
    ImGuiIO& io = ImGui::GetIO();
    if (io.WantSaveIniSettings)
    {
        Save(path);
        // Cleared even when Save failed, so a failure is not repeated every frame; the next layout
        // change raises it again.
        io.WantSaveIniSettings = false;
    }
}

void EditorLayout::KeepOnScreen()
{
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (screen.x <= 0.0f || screen.y <= 0.0f)
    {
        return; // no screen yet to keep it on
    }
    const ImVec2 size = ImGui::GetWindowSize();
    const ImVec2 fitted(std::min(size.x, screen.x), std::min(size.y, screen.y));
    if (fitted.x != size.x || fitted.y != size.y)
    {
        ImGui::SetWindowSize(fitted);
    }
    const ImVec2 at = ImGui::GetWindowPos();
    const float right = std::max(0.0f, screen.x - titleGrip);
    // On a 1280 wide screen a 400 wide window may stand from -320 to 1200, leaving 80 pixels
    // visible either way. The inner min keeps the bounds in the order clamp requires when the
    // screen is narrower than the grip.
    const float x = std::clamp(at.x, std::min(titleGrip - fitted.x, right), right);
    const float y = std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - ImGui::GetFrameHeight()));
    if (x != at.x || y != at.y)
    {
        ImGui::SetWindowPos(ImVec2(x, y));
    }
}

} // namespace Vantri

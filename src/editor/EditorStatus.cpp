#include "editor/EditorStatus.h"

#include <cstdio>

#include <imgui.h>

namespace Vantri
{

void EditorStatus::Report(bool ok, const std::string& message)
{
    std::printf("Editor: %s\n", message.c_str());
    std::fflush(stdout); // a designer watching the terminal sees it now, not at exit
    text = message;
    succeeded = ok;
    warning = false;
    remaining = shownFor;
}

void EditorStatus::Warn(const std::string& message)
{
    Report(true, "Warning: " + message);
    warning = true;
}

void EditorStatus::Advance(float seconds)
{
    if (text.empty())
    {
        return;
    }
    remaining -= seconds;
    if (remaining <= 0.0f)
    {
        text.clear();
    }
}

void EditorStatus::Draw() const
{
    if (text.empty())
    {
        return;
    }
    // Its own small window at the screen's edge: it stays in view whatever the editor window shows, and
    // takes no clicks, so it never stands between the designer and the game.
    const ImGuiIO& io = ImGui::GetIO();
    constexpr float margin = 10.0f;
    ImGui::SetNextWindowPos(ImVec2(margin, io.DisplaySize.y - margin), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##EditorStatus", nullptr, flags))
    {
        const ImVec4 green(0.55f, 1.0f, 0.55f, 1.0f);
        const ImVec4 amber(1.0f, 0.8f, 0.3f, 1.0f);
        const ImVec4 red(1.0f, 0.5f, 0.45f, 1.0f);
        const ImVec4 colour = warning ? amber : (succeeded ? green : red);
        ImGui::PushTextWrapPos(io.DisplaySize.x - 4.0f * margin);
        ImGui::TextColored(colour, "%s", text.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
}

} // namespace Vantri

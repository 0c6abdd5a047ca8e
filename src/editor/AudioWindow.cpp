/*
 * Lets the user edit three group volumes and try out sounds from the audio manager's tables.
 * ReadVolumes fetches the current volumes, DrawSection lets the sliders change those copies, and
 * ApplyVolumes sends the differences back. That order matters, because a new read overwrites a
 * slider edit that has not been applied. The sound test skips this path and calls the audio
 * manager directly through function pointers held in a table.
 */
#include "editor/AudioWindow.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "audio/AudioManager.h"
#include "editor/EditorWidgets.h"
#include "editor/NumberField.h"

namespace Vantri
{

namespace
{

constexpr float musicHue = 0.0f;
constexpr float ambienceHue = 2.0f / 7.0f;
constexpr float effectsHue = 4.0f / 7.0f;
constexpr float trackButtonWidth = 180.0f;
constexpr float trackPopupSize = 180.0f;

/// One column of the sound test: what it plays, and how.
struct Column
{
    const char* title;
    const char* pauseLabel;
    void (*togglePause)();
    const char* listLabel;
    // Names the pop-up and also serves as the column's ImGui ID scope, so it has to differ between
    // columns.
    const char* popup;
    // Valid indices for name and play run from 0 to count - 1.
    int count;
    const char* (*name)(int);
    void (*play)(int);
    float hue;
};

// Stops the current music before starting entry i. The other two columns hand their index straight
// to the audio manager.
void PlayTrack(int i)
{
    AudioManager::StopMusic();
    AudioManager::PlayMusic(i);
}

const Column columns[] = {
    {"Music", "Pause Music", AudioManager::ToggleMusicPause, "Music Tracks", "musicTracks",
     AudioManager::MusicCount, AudioManager::MusicName, PlayTrack, musicHue},
    {"Ambience", "Pause Ambience", AudioManager::ToggleAmbiencePause, "Ambience Tracks", "ambienceTracks",
     AudioManager::AmbienceCount, AudioManager::AmbienceName, AudioManager::PlayAmbience, ambienceHue},
    {"SFX", "Pause SFX", AudioManager::ToggleEffectsPause, "SFX Tracks", "SFXTracks",
     AudioManager::EffectCount, AudioManager::EffectName, AudioManager::PlayEffect, effectsHue},
};

/// The pop-up listing every entry of one table, each entry tinted with its own hue.
void DrawTrackPopup(const Column& column)
{
    // Measuring the names costs a call for each entry, so it is skipped while the pop-up is
    // closed.
    if (!ImGui::IsPopupOpen(column.popup))
    {
        return;
    }
    float width = trackButtonWidth;
    for (int i = 0; i < column.count; ++i)
    {
        // The width so far goes in with each name, and the final value is shared by all the
        // buttons.
        width = EditorWidgets::FittingWidth(column.name(i), width);
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    // Room is added for the padding on both sides and a scrollbar. With a padding of 8 and a
    // scrollbar of 14, buttons 180 wide need 180 + 16 + 14 = 210. The height stays fixed, so long
    // lists scroll.
    ImGui::SetNextWindowSize(
        ImVec2(std::max(trackPopupSize, width + 2.0f * style.WindowPadding.x + style.ScrollbarSize),
               trackPopupSize));
    if (!ImGui::BeginPopup(column.popup))
    {
        return;
    }
    for (int i = 0; i < column.count; ++i)
    {
        // The index keeps entries with the same name apart, since ImGui derives a button's
        // identity from its label.
        ImGui::PushID(i);
        // The cast avoids integer division, which would give every entry hue 0. Four entries get
        // 0, 0.25, 0.5 and 0.75; the hue never reaches 1, which is the same colour as 0.
        if (EditorWidgets::TintedButton(column.name(i), static_cast<float>(i) / column.count, width))
        {
            column.play(i);
        }
        ImGui::PopID();
    }
    ImGui::EndPopup();
}

} // namespace

void AudioWindow::ReadVolumes()
{
    music = AudioManager::GetMusicVolume();
    ambience = AudioManager::GetAmbienceVolume();
    effects = AudioManager::GetEffectsVolume();
    // Without this first copy the applied values would still be 0, and ApplyVolumes would send
    // back every non-zero volume it had just read. Later reads leave the applied values alone, so
    // a volume changed elsewhere is sent once more and then matches.
    if (!read)
    {
        appliedMusic = music;
        appliedAmbience = ambience;
        appliedEffects = effects;
        read = true;
    }
}

void AudioWindow::DrawSection(EditorStatus& status)
{
    if (!ImGui::CollapsingHeader("Audio"))
    {
        return;
    }
    ImGui::Indent();
    DrawVolume(status, "Music Volume", music, musicHue);
    DrawVolume(status, "Ambience Volume", ambience, ambienceHue);
    DrawVolume(status, "SFX Volume", effects, effectsHue);
    ImGui::Unindent(); // the columns need all the width there is
    DrawSoundTest();
}

void AudioWindow::DrawVolume(EditorStatus& status, const char* label, float& volume, float hue)
{
    ImGui::PushStyleColor(ImGuiCol_FrameBg, static_cast<ImVec4>(ImColor::HSV(hue, 0.5f, 0.5f)));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, static_cast<ImVec4>(ImColor::HSV(hue, 0.55f, 0.6f)));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, static_cast<ImVec4>(ImColor::HSV(hue, 0.6f, 0.7f)));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, static_cast<ImVec4>(ImColor::HSV(hue, 0.9f, 0.9f)));
    EditorWidgets::LabelAbove(label);
    // The "##" prefix hides the slider's own label, already drawn above it, while still giving it
    // a distinct ID.
    NumberField::Slider(status, (std::string("##") + label).c_str(), label, volume, {0.0f, 10.0f});
    // Must equal the number of colours pushed above, or the tint leaks into later widgets.
    ImGui::PopStyleColor(4);
    if (ImGui::IsItemHovered() || ImGui::IsItemActive())
    {
        ImGui::SetTooltip("%.3f", volume);
    }
}

void AudioWindow::DrawSoundTest()
{
    // Three columns of two buttons share the window's width: at the editor's full font size their labels
    // would be cut off, so the sound test is drawn at half size.
    constexpr float soundTestScale = 0.5f;
    ImGui::SetWindowFontScale(soundTestScale);
    // The column count has to match the table: each loop below calls NextColumn once per entry, so
    // the titles fill one row and the buttons start again at the first column.
    ImGui::Columns(3, "Sound Test", true);
    for (const Column& column : columns)
    {
        ImGui::TextUnformatted(column.title);
        ImGui::NextColumn();
    }
    for (const Column& column : columns)
    {
        // ImGui hashes pop-up names with the ID stack, so opening and drawing the pop-up must both
        // happen inside this scope. Drawn after PopID, it would not be found.
        ImGui::PushID(column.popup);
        if (EditorWidgets::TintedButton(column.pauseLabel, column.hue, 0.0f))
        {
            column.togglePause();
        }
        if (EditorWidgets::TintedButton(column.listLabel, column.hue, 0.0f))
        {
            ImGui::OpenPopup(column.popup);
        }
        DrawTrackPopup(column);
        ImGui::PopID();
        ImGui::NextColumn();
    }
    ImGui::Columns(1);
    // The scale belongs to the window and would otherwise shrink whatever is drawn in it next.
    ImGui::SetWindowFontScale(1.0f);
}

void AudioWindow::ApplyVolumes()
{
    const auto apply = [](float working, float& applied, void (*set)(float))
    {
        // Compares with the value last sent, not with the audio manager's present one, so an
        // untouched slider causes no call.
        if (working != applied)
        {
            set(working);
            applied = working;
        }
    };
    apply(music, appliedMusic, AudioManager::SetMusicVolume);
    apply(ambience, appliedAmbience, AudioManager::SetAmbienceVolume);
    apply(effects, appliedEffects, AudioManager::SetEffectsVolume);
}

} // namespace Vantri

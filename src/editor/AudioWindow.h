#pragma once

namespace Vantri
{

class EditorStatus;

/// The main window's "Audio" section: the three group volumes on tinted sliders, and the "Sound Test"
/// columns that pause each group and play any track, loop or effect by name.
class AudioWindow
{
public:
    /// Reads the three group volumes into the working values (first call: also as the applied ones).
    void ReadVolumes();
    /// Draws the section.
    void DrawSection(EditorStatus& status);
    /// Applies each working volume that differs from the one last applied.
    void ApplyVolumes();

    /// The working volumes: music, ambience, effects.
    float music = 0.0f;
    float ambience = 0.0f;
    float effects = 0.0f;

private:
    static void DrawVolume(EditorStatus& status, const char* label, float& volume, float hue);
    static void DrawSoundTest();

    float appliedMusic = 0.0f;
    float appliedAmbience = 0.0f;
    float appliedEffects = 0.0f;
    bool read = false;
};

} // namespace Vantri

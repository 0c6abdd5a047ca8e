#pragma once

namespace Vantri
{

/// Small UI pieces the editor's windows share. The editor's font is large (32 pixels), so buttons given a
/// width by the editor's layout grow to fit their label rather than cut it off.
class EditorWidgets
{
public:
    /// The width a button needs to show `label` whole, but at least `width` pixels.
    static float FittingWidth(const char* label, float width);
    /// A button at least `width` pixels wide (0: as wide as its label); true when clicked.
    static bool Button(const char* label, float width = 0.0f);
    /// A button tinted with hue `hue` (0 to 1): HSV(hue, 0.6, 0.6), hovered 0.7, held 0.8.
    static bool TintedButton(const char* label, float hue, float width);
    /// Wrapped text, for sentences longer than the window is wide.
    static void Sentence(const char* text);
    /// Shows `label` on a line of its own and makes the next widget as wide as the window: beside a widget,
    /// a long label at the editor's font would be cut off by the window's edge. Give the widget the label
    /// behind "##" so it keeps its identity without showing it twice.
    static void LabelAbove(const char* label);
};

} // namespace Vantri

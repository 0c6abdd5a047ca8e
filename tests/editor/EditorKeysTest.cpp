/*
 * Sends key events through the event manager and checks the editor's open flag, the full screen
 * checkbox value and the modifier flags. The editor and the checkbox values are shared by the
 * process, so the test sets both to a known start first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "objects/CheckboxValues.h"

using namespace Vantri;

namespace
{

void Send(std::initializer_list<std::pair<SDL_Keycode, ButtonState>> keys)
{
    auto* event = new KeyEvent();
    // Immediate delivery lets the caller check the result right after Send, without running the
    // queue.
    event->mode = Immediate;
    for (const auto& [key, state] : keys)
    {
        event->Add(key, state);
    }
    EventManager::Get().Send(event);
}

TEST(EditorKeysTest, GlobalKeysToggleTheEditorAndFullScreen)
{
    Editor* editor = Editor::Get();
    editor->isOpen = false;
    CheckboxValues.erase("fullscreen");

    Send({{SDLK_BACKQUOTE, Pressed}});
    EXPECT_TRUE(editor->isOpen);
    Send({{SDLK_BACKQUOTE, Held}}); // only a press toggles
    EXPECT_TRUE(editor->isOpen);
    Send({{SDLK_BACKQUOTE, Pressed}});
    EXPECT_FALSE(editor->isOpen);

    Send({{SDLK_F11, Pressed}});
    EXPECT_TRUE(CheckboxValues["fullscreen"]); // absent counted as false
    Send({{SDLK_F11, Pressed}});
    EXPECT_FALSE(CheckboxValues["fullscreen"]);

    // Ctrl is Held and Shift is Pressed: both count as down.
    Send({{SDLK_LCTRL, Held}, {SDLK_LSHIFT, Pressed}, {SDLK_s, Pressed}});
    EXPECT_TRUE(editor->ctrlDown);
    EXPECT_TRUE(editor->shiftDown);
    EXPECT_FALSE(editor->altDown);
    EXPECT_TRUE(editor->lastKeys.IsPressed(SDLK_s));
    Send({{SDLK_LCTRL, Released}});
    EXPECT_FALSE(editor->ctrlDown);
}

} // namespace

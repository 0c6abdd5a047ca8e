#include "input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/FrameRateController.h"

namespace Vantri
{

namespace
{

bool ReadInt(std::istringstream& in, long long& value)
{
    std::string word;
    if (!(in >> word))
    {
        return false;
    }
    try
    {
        std::size_t used = 0;
        value = std::stoll(word, &used);
        return used == word.size();
    }
    catch (...)
    {
        return false;
    }
}

bool ReadUpDown(std::istringstream& in, bool& down)
{
    std::string word;
    in >> word;
    down = word == "down";
    return word == "down" || word == "up";
}

/// Parses everything after the frame number into an SDL event; returns an error text or "".
std::string ParseEvent(std::istringstream& in, SDL_Event& event)
{
    std::string kind;
    in >> kind;
    SDL_zero(event);
    if (kind == "quit")
    {
        event.type = SDL_QUIT;
        return "";
    }
    if (kind == "key")
    {
        bool down = false;
        std::string name;
        if (!ReadUpDown(in, down) || !(in >> name))
        {
            return "expected 'key down|up KEYNAME'";
        }
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN)
        {
            return "unknown key name '" + name + "'";
        }
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return "";
    }
    if (kind == "mouse")
    {
        std::string action;
        in >> action;
        long long x = 0;
        long long y = 0;
        if (action == "move")
        {
            if (!ReadInt(in, x) || !ReadInt(in, y))
            {
                return "expected 'mouse move X Y'";
            }
            event.type = SDL_MOUSEMOTION;
            event.motion.x = int(x);
            event.motion.y = int(y);
            return "";
        }
        if (action != "down" && action != "up")
        {
            return "expected 'mouse move|down|up ...'";
        }
        std::string button;
        in >> button;
        const int sdlButton = button == "left"     ? SDL_BUTTON_LEFT
                              : button == "right"  ? SDL_BUTTON_RIGHT
                              : button == "middle" ? SDL_BUTTON_MIDDLE
                                                   : 0;
        if (!sdlButton || !ReadInt(in, x) || !ReadInt(in, y))
        {
            return "expected 'mouse down|up left|right|middle X Y'";
        }
        event.type = action == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = Uint8(sdlButton);
        event.button.state = action == "down" ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = int(x);
        event.button.y = int(y);
        return "";
    }
    if (kind == "wheel")
    {
        long long step = 0;
        if (!ReadInt(in, step) || (step != 1 && step != -1))
        {
            return "expected 'wheel 1|-1'";
        }
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = int(step);
        return "";
    }
    if (kind == "pad")
    {
        std::string what;
        in >> what;
        if (what == "button")
        {
            bool down = false;
            std::string name;
            if (!ReadUpDown(in, down) || !(in >> name))
            {
                return "expected 'pad button down|up NAME'";
            }
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID)
            {
                return "unknown controller button '" + name + "'";
            }
            event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            event.cbutton.button = Uint8(button);
            event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            return "";
        }
        if (what == "axis")
        {
            long long axis = 0;
            long long value = 0;
            if (!ReadInt(in, axis) || !ReadInt(in, value) || axis < 0 || axis > 5 || value < -32768 ||
                value > 32767)
            {
                return "expected 'pad axis 0-5 VALUE' with VALUE from -32768 to 32767";
            }
            event.type = SDL_JOYAXISMOTION;
            event.jaxis.axis = Uint8(axis);
            event.jaxis.value = Sint16(value);
            return "";
        }
        return "expected 'pad button ...' or 'pad axis ...'";
    }
    return kind.empty() ? "missing event" : "unknown event '" + kind + "'";
}

} // namespace

InputScript& InputScript::Current()
{
    static InputScript script;
    return script;
}

bool InputScript::Parse(const std::string& text, std::string& error)
{
    entries.clear();
    next = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#')
        {
            continue; // blank line or comment
        }
        std::istringstream frameText(first);
        long long frame = 0;
        SDL_Event event;
        std::string problem =
            ReadInt(frameText, frame) && frame >= 0 ? ParseEvent(in, event) : "bad frame number";
        std::string rest;
        if (problem.empty() && in >> rest && rest[0] != '#') // a trailing '#' starts a comment
        {
            problem = "unexpected '" + rest + "'";
        }
        if (!problem.empty())
        {
            error = "line " + std::to_string(number) + ": " + problem;
            entries.clear();
            return false;
        }
        entries.push_back({frame, event});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void InputScript::PushEventsOfFrame()
{
    PushEvents(FrameRateController::Get()->frameCount);
}

void InputScript::PushEvents(std::int64_t frame)
{
    while (next < entries.size() && entries[next].frame <= frame)
    {
        SDL_Event event = entries[next++].event;
        SDL_PushEvent(&event);
    }
}

} // namespace Vantri

#include "input/InputRecorder.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace Vantri
{

namespace
{

std::string UpDown(bool down)
{
    return down ? "down" : "up";
}

/// A key's script name: SDL's own name, letters in lower case as people write them. Empty when the
/// script reader would not read it back as the same key (a name with " #" in it would end at a comment).
std::string KeyName(SDL_Keycode key)
{
    std::string name = SDL_GetKeyName(key);
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    {
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    const bool blankAtAnEnd = !name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) ||
                                                std::isspace(static_cast<unsigned char>(name.back())));
    if (name.empty() || blankAtAnEnd || name.find(" #") != std::string::npos ||
        name.find('\t') != std::string::npos || SDL_GetKeyFromName(name.c_str()) != key)
    {
        return "";
    }
    return name;
}

const char* MouseButtonName(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return "left";
    case SDL_BUTTON_RIGHT:
        return "right";
    case SDL_BUTTON_MIDDLE:
        return "middle";
    default:
        return nullptr;
    }
}

std::string KeyLine(const std::string& prefix, const SDL_KeyboardEvent& key, bool down)
{
    const std::string name = KeyName(key.keysym.sym);
    if (name.empty())
    {
        return "# " + prefix + "key " + UpDown(down) + " with key code " + std::to_string(key.keysym.sym) +
               ", which has no name a script can read";
    }
    return prefix + "key " + UpDown(down) + " " + name;
}

std::string TextLine(const std::string& prefix, const char* text)
{
    const std::string typed = text;
    // A script line ends at a line break, and a line's last carriage return is taken as a Windows line end.
    if (typed.empty() || typed.find_first_of("\r\n") != std::string::npos)
    {
        return "# " + prefix + "text with a line break, which a script line cannot hold";
    }
    return prefix + "text " + typed;
}

std::string MouseButtonLine(const std::string& prefix, const SDL_MouseButtonEvent& button, bool down)
{
    const char* name = MouseButtonName(button.button);
    if (!name)
    {
        return "# " + prefix + "mouse button " + std::to_string(button.button) + " " + UpDown(down) +
               ", which scripts do not know";
    }
    return prefix + "mouse " + UpDown(down) + " " + name + " " + std::to_string(button.x) + " " +
           std::to_string(button.y);
}

std::string WheelLine(const std::string& prefix, const SDL_MouseWheelEvent& wheel)
{
    // Scripts carry one notch up or down, which is all the game reads of a turn of the wheel.
    if (wheel.y == 0)
    {
        return "# " + prefix + "wheel turned sideways, which scripts do not carry";
    }
    return prefix + "wheel " + (wheel.y > 0 ? "1" : "-1");
}

std::string PadButtonLine(const std::string& prefix, const SDL_ControllerButtonEvent& button, bool down)
{
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    if (!name)
    {
        return "# " + prefix + "pad button " + std::to_string(button.button) + " " + UpDown(down) +
               ", which has no name";
    }
    return prefix + "pad button " + UpDown(down) + " " + name;
}

std::string PadAxisLine(const std::string& prefix, const SDL_JoyAxisEvent& axis)
{
    if (axis.axis > 5)
    {
        return "# " + prefix + "pad axis " + std::to_string(axis.axis) + ", beyond the six the game reads";
    }
    return prefix + "pad axis " + std::to_string(axis.axis) + " " + std::to_string(axis.value);
}

} // namespace

InputRecorder& InputRecorder::Current()
{
    static InputRecorder recorder;
    return recorder;
}

bool InputRecorder::Open(const std::string& path_, const std::string& header, std::string& error)
{
    Close();
    path = path_;
    failure.clear();
    errno = 0;
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        error = "cannot write the recording '" + path + "'";
        return false;
    }
    std::size_t start = 0;
    while (start < header.size())
    {
        const std::size_t end = header.find('\n', start);
        out << "# " << header.substr(start, end == std::string::npos ? std::string::npos : end - start)
            << '\n';
        start = end == std::string::npos ? header.size() : end + 1;
    }
    errno = 0;
    out.flush();
    if (!out)
    {
        // A full disk takes the file and refuses its first line: the run would be lost.
        NoteFailure();
        error = failure;
        out.close();
        return false;
    }
    return true;
}

void InputRecorder::NoteFailure()
{
    if (failure.empty())
    {
        failure = "cannot write the recording '" + path + "'" +
                  (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    }
}

void InputRecorder::Record(std::int64_t frame, const SDL_Event& event)
{
    if (!out.is_open())
    {
        return;
    }
    const std::string line = LineFor(frame, event);
    if (line.empty())
    {
        return;
    }
    if (!failure.empty())
    {
        return; // reported once; the lines after a lost one would not replay the same run anyway
    }
    // Written through at once: a run that ends in a crash is the one most worth replaying.
    errno = 0;
    out << line << '\n';
    out.flush();
    if (!out)
    {
        NoteFailure(); // said when the recording closes, on standard error, and the exit status is 2
    }
}

bool InputRecorder::Close(std::string& error)
{
    if (out.is_open())
    {
        errno = 0;
        out.close();
        if (out.fail())
        {
            NoteFailure();
        }
    }
    error = failure;
    failure.clear();
    return error.empty();
}

void InputRecorder::Close()
{
    std::string ignored;
    Close(ignored);
}

std::string InputRecorder::LineFor(std::int64_t frame, const SDL_Event& event)
{
    const std::string prefix = std::to_string(frame) + " ";
    switch (event.type)
    {
    case SDL_QUIT:
        return prefix + "quit";
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return KeyLine(prefix, event.key, event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
        return TextLine(prefix, event.text.text);
    case SDL_MOUSEMOTION:
        return prefix + "mouse move " + std::to_string(event.motion.x) + " " + std::to_string(event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return MouseButtonLine(prefix, event.button, event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL:
        return WheelLine(prefix, event.wheel);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return PadButtonLine(prefix, event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_JOYAXISMOTION:
        return PadAxisLine(prefix, event.jaxis);
    default:
        return "";
    }
}

} // namespace Vantri

/*
 * Turns the text of an input script into SDL events sorted by frame, then feeds them to SDL's
 * queue as the frames come round. `Parse` splits the text into lines and `ParseEvents` picks a
 * helper by the word after the frame number; helpers return an empty string for success and
 * otherwise the problem, which `Parse` prefixes with the line number. `PushEvents` moves the
 * `next` cursor through the sorted entries and has `Complete` fill in what depends on earlier
 * events: modifiers, held buttons and pointer position. `Parse` resets that cursor and state, so
 * it has to run before a playback, not during one.
 */
#include "input/InputScript.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FrameRateController.h"

namespace Vantri
{

namespace
{

constexpr const char* blanks = " \t";

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone has to leave here, because `substr` throws when its start is `npos`.
    if (first == std::string::npos)
    {
        return "";
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// `text` in quotes for an error message, cut to a readable length (never inside a UTF-8 character).
std::string Quote(const std::string& text)
{
    if (text.size() <= InputScript::echoLimit)
    {
        return "'" + text + "'";
    }
    // `text[cut]` would be the first byte dropped. While it is a UTF-8 continuation byte (binary
    // 10xxxxxx), the cut would fall inside a character, so it moves back to that character's lead
    // byte.
    std::size_t cut = InputScript::echoLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    {
        --cut;
    }
    return "'" + text.substr(0, cut) + "...'";
}

// Accepts a word only if all of it is a number: for "12x" `stoll` stops after two characters, so
// the result is false although `value` already holds 12.
bool ParseInt(const std::string& word, long long& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stoll(word, &used);
        return used == word.size();
    }
    catch (...)
    {
        return false; // not a number, or beyond long long
    }
}

bool ReadInt(std::istringstream& in, long long& value)
{
    std::string word;
    return in >> word && ParseInt(word, value);
}

/// Reads a window coordinate into `value`. Returns "" when it is fine, "missing" when the line ends, or
/// the problem: SDL carries coordinates as int, and a wider one would wrap around to another place.
std::string ReadCoordinate(std::istringstream& in, int& value)
{
    std::string word;
    if (!(in >> word))
    {
        return "missing";
    }
    long long wide = 0;
    // The range is checked while the number is still a `long long`; 2147483648 is refused here,
    // where a plain cast to a 32-bit int would give a negative coordinate.
    if (!ParseInt(word, wide) || wide < INT_MIN || wide > INT_MAX)
    {
        return "bad coordinate " + Quote(word) + ": expected a whole number from " + std::to_string(INT_MIN) +
               " to " + std::to_string(INT_MAX);
    }
    value = static_cast<int>(wide);
    return "";
}

/// Reads "X Y"; returns "" or the problem, with `usage` standing for a missing coordinate.
std::string ReadPoint(std::istringstream& in, int& x, int& y, const std::string& usage)
{
    // Reads x, then y, and stops at the first problem, so x may already be written when the call
    // fails.
    for (int* value : {&x, &y})
    {
        const std::string problem = ReadCoordinate(in, *value);
        if (!problem.empty())
        {
            return problem == "missing" ? usage : problem;
        }
    }
    return "";
}

bool ReadUpDown(std::istringstream& in, bool& down)
{
    std::string word;
    in >> word;
    // A missing word leaves `word` empty, which is neither name, so the line's end is reported
    // like a wrong word.
    down = word == "down";
    return word == "down" || word == "up";
}

/// The rest of the line without its blanks around and without a trailing comment (a '#' after a blank),
/// so names with spaces ("Left Ctrl") are read whole.
std::string RestOfLine(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    // Starts at 1 so that a leading '#' stays: in "key down #" it is the key's name. In "Left Ctrl
    // # note" the '#' at index 10 follows a blank, so the result is "Left Ctrl".
    for (std::size_t i = 1; i < rest.size(); ++i)
    {
        if (rest[i] == '#' && (rest[i - 1] == ' ' || rest[i - 1] == '\t'))
        {
            return Trim(rest.substr(0, i));
        }
    }
    return rest;
}

/// The modifier bit a key holds in SDL's modifier state, or KMOD_NONE.
Uint16 ModifierOf(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_LCTRL:
        return KMOD_LCTRL;
    case SDLK_RCTRL:
        return KMOD_RCTRL;
    case SDLK_LSHIFT:
        return KMOD_LSHIFT;
    case SDLK_RSHIFT:
        return KMOD_RSHIFT;
    case SDLK_LALT:
        return KMOD_LALT;
    case SDLK_RALT:
        return KMOD_RALT;
    case SDLK_LGUI:
        return KMOD_LGUI;
    case SDLK_RGUI:
        return KMOD_RGUI;
    default:
        // Zero bits, so in `Complete` such a key leaves the held modifiers as they were.
        return KMOD_NONE;
    }
}

std::string ParseKey(std::istringstream& in, std::vector<SDL_Event>& events)
{
    bool down = false;
    if (!ReadUpDown(in, down))
    {
        return "expected 'key down|up KEYNAME'";
    }
    const std::string name = RestOfLine(in);
    if (name.empty())
    {
        return "expected 'key down|up KEYNAME'";
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN)
    {
        return "unknown key name " + Quote(name);
    }
    SDL_Event event;
    // Zeroing the whole union gives defined values to fields not set below, such as `repeat`. The
    // modifier state stays zero until `Complete` sets it at playback, since it depends on the keys
    // before this one.
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // The scancode by name works before SDL's video (and with it the keymap) is up; the UI reads scancodes.
    SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    // Some key names are not scancode names; those are looked up through the current keymap, which
    // may still yield an unknown scancode.
    if (scancode == SDL_SCANCODE_UNKNOWN)
    {
        scancode = SDL_GetScancodeFromKey(key);
    }
    event.key.keysym.scancode = scancode;
    events.push_back(event);
    return "";
}

std::string ParseMouse(std::istringstream& in, std::vector<SDL_Event>& events)
{
    std::string action;
    in >> action;
    SDL_Event event;
    SDL_zero(event);
    if (action == "move")
    {
        event.type = SDL_MOUSEMOTION;
        // Marks the event as coming from the script, so a receiver can tell it from the real
        // mouse.
        event.motion.which = InputScript::scriptedMouseId;
        const std::string problem =
            ReadPoint(in, event.motion.x, event.motion.y, "expected 'mouse move X Y'");
        if (problem.empty())
        {
            events.push_back(event);
        }
        return problem;
    }
    if (action != "down" && action != "up")
    {
        return "expected 'mouse move|down|up ...'";
    }
    std::string button;
    in >> button;
    // Zero can stand for "no such button" because SDL numbers its buttons from 1.
    const int sdlButton = button == "left"     ? SDL_BUTTON_LEFT
                          : button == "right"  ? SDL_BUTTON_RIGHT
                          : button == "middle" ? SDL_BUTTON_MIDDLE
                                               : 0;
    const std::string usage = "expected 'mouse down|up left|right|middle X Y'";
    if (!sdlButton)
    {
        return usage;
    }
    event.type = action == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = InputScript::scriptedMouseId;
    event.button.button = Uint8(sdlButton);
    event.button.state = action == "down" ? SDL_PRESSED : SDL_RELEASED;
    // Each scripted press counts as a single click, however soon it follows another.
    event.button.clicks = 1;
    const std::string problem = ReadPoint(in, event.button.x, event.button.y, usage);
    if (problem.empty())
    {
        events.push_back(event);
    }
    return problem;
}

std::string ParseWheel(std::istringstream& in, std::vector<SDL_Event>& events)
{
    long long step = 0;
    // One line is one notch; a longer turn takes several lines.
    if (!ReadInt(in, step) || (step != 1 && step != -1))
    {
        return "expected 'wheel 1|-1'";
    }
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = InputScript::scriptedMouseId;
    event.wheel.y = int(step);
    event.wheel.preciseY = float(step);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    events.push_back(event);
    return "";
}

/// The rest of the line after one blank, as typed (blanks and '#' included), as text-input events of at
/// most SDL's text size each, split between UTF-8 characters.
std::string ParseText(std::istringstream& in, std::vector<SDL_Event>& events)
{
    std::string text;
    std::getline(in, text);
    // Only the blank that separates the word from its text goes: "text  hi" with two blanks types
    // " hi".
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t'))
    {
        text.erase(0, 1);
    }
    if (text.empty())
    {
        return "expected 'text WORDS'";
    }
    constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1; // one byte for the terminating zero
    for (std::size_t start = 0; start < text.size();)
    {
        std::size_t end = std::min(start + room, text.size());
        // Backs off while the next piece would begin with a continuation byte. With 31 bytes of
        // room, a two-byte character at bytes 30 and 31 moves `end` from 31 to 30 and goes whole
        // into the next event. Keeping `end` above `start + 1` makes each round take at least one
        // byte, so malformed text cannot stall the loop.
        while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        {
            --end;
        }
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_TEXTINPUT;
        // `copy` writes no terminating zero; the zeroed event supplies it, as a piece is never
        // longer than `room`.
        text.copy(event.text.text, end - start, start);
        events.push_back(event);
        start = end;
    }
    return "";
}

std::string ParsePad(std::istringstream& in, std::vector<SDL_Event>& events)
{
    std::string what;
    in >> what;
    SDL_Event event;
    SDL_zero(event);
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
            return "unknown controller button " + Quote(name);
        }
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = Uint8(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        events.push_back(event);
        return "";
    }
    if (what == "axis")
    {
        long long axis = 0;
        long long value = 0;
        // Both numbers are checked before being narrowed below, where an axis of 256 would turn
        // into 0.
        if (!ReadInt(in, axis) || !ReadInt(in, value) || axis < 0 || axis > 5 || value < -32768 ||
            value > 32767)
        {
            return "expected 'pad axis 0-5 VALUE' with VALUE from -32768 to 32767";
        }
        // Axes travel as joystick events while buttons travel as controller events, the same
        // pairing `InputRecorder::LineFor` writes lines for.
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.axis = Uint8(axis);
        event.jaxis.value = Sint16(value);
        events.push_back(event);
        return "";
    }
    return "expected 'pad button ...' or 'pad axis ...'";
}

/// Parses everything after the frame number into SDL events; returns an error text or "".
std::string ParseEvents(std::istringstream& in, std::vector<SDL_Event>& events)
{
    std::string kind;
    in >> kind;
    if (kind == "quit")
    {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_QUIT;
        events.push_back(event);
        return "";
    }
    if (kind == "key")
    {
        return ParseKey(in, events);
    }
    if (kind == "mouse")
    {
        return ParseMouse(in, events);
    }
    if (kind == "wheel")
    {
        return ParseWheel(in, events);
    }
    if (kind == "text")
    {
        return ParseText(in, events);
    }
    if (kind == "pad")
    {
        return ParsePad(in, events);
    }
    // `kind` is empty when the line holds nothing but a frame number.
    return kind.empty() ? "missing event" : "unknown event " + Quote(kind);
}

} // namespace

InputScript& InputScript::Current()
{
    // Built on the first call; callers share its entries, cursor and held state.
    static InputScript script;
    return script;
}

// Replaces any earlier script. The first bad line drops all entries, so a failed parse leaves
// nothing to play; text without events succeeds with an empty list.
bool InputScript::Parse(const std::string& text, std::string& error)
{
    entries.clear();
    next = 0;
    heldModifiers = KMOD_NONE;
    heldButtons = 0;
    pointerX = 0;
    pointerY = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // Left in place, the carriage return would become part of a `text` line's typed words.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back(); // a script saved with Windows line ends
        }
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#')
        {
            continue; // blank line or comment
        }
        long long frame = 0;
        std::vector<SDL_Event> events;
        std::string problem = ParseInt(first, frame) && frame >= 0 ? ParseEvents(in, events)
                                                                   : "bad frame number " + Quote(first);
        std::string rest;
        // Catches leftovers such as the 3 in "5 mouse move 1 2 3". Key and text lines have already
        // read to their end, so nothing remains of them here.
        if (problem.empty() && in >> rest && rest[0] != '#') // a trailing '#' starts a comment
        {
            problem = "unexpected " + Quote(rest);
        }
        if (!problem.empty())
        {
            error = "line " + std::to_string(number) + ": " + problem;
            entries.clear();
            return false;
        }
        for (const SDL_Event& event : events)
        {
            // A long text line yields several entries with the same frame.
            entries.push_back({frame, event});
        }
    }
    // Lines may come in any frame order, but `PushEvents` needs them ascending. The sort must be
    // stable: within a frame, a press has to stay before its release and pieces of text in
    // sequence.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error)
{
    std::error_code ignored;
    // Asked first because on some platforms a folder opens like a file and reads as nothing, which
    // would pass as an empty script. The `error_code` form does not throw; if the check itself
    // fails, opening the file decides.
    if (std::filesystem::is_directory(path, ignored))
    {
        error = Quote(path) + " is a folder, not an input script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + Quote(path);
        return false;
    }
    std::stringstream text;
    // An empty file sets the fail bit on `text`, yet `str()` still returns an empty string, which
    // parses as a script without events.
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
    // Pushes everything due up to `frame`, so skipped frames are caught up. With entries at frames
    // 3, 3 and 7, a call for 5 pushes the first two and leaves the third waiting.
    while (next < entries.size() && entries[next].frame <= frame)
    {
        // Works on a copy, so the stored entry stays as parsed. It must be completed before the
        // push, because SDL copies the event into its queue.
        SDL_Event event = entries[next++].event;
        Complete(event);
        SDL_PushEvent(&event);
    }
}

// Expects events in playback order, since each one both reads and updates the state left by those
// before it.
void InputScript::Complete(SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Left Ctrl down followed by C down gives both events `KMOD_LCTRL`; the later Left Ctrl up
        // carries no modifier. Left and right keys have separate bits, so releasing one keeps the
        // other held.
        const Uint16 modifier = ModifierOf(event.key.keysym.sym);
        heldModifiers =
            event.type == SDL_KEYDOWN ? Uint16(heldModifiers | modifier) : Uint16(heldModifiers & ~modifier);
        // As SDL does for real keys: the state after this key.
        event.key.keysym.mod = heldModifiers;
        break;
    }
    case SDL_MOUSEMOTION:
        // Measured before the stored position is overwritten below. From the initial 0,0 a move to
        // 100,50 is a step of 100,50; a further move to 90,50 is a step of -10,0.
        event.motion.xrel = event.motion.x - pointerX;
        event.motion.yrel = event.motion.y - pointerY;
        event.motion.state = heldButtons;
        pointerX = event.motion.x;
        pointerY = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // `SDL_BUTTON` turns a button number into one bit: left is 1 and right is 4, so holding
        // both gives 5 and releasing left leaves 4.
        heldButtons = event.type == SDL_MOUSEBUTTONDOWN ? heldButtons | SDL_BUTTON(event.button.button)
                                                        : heldButtons & ~SDL_BUTTON(event.button.button);
        // A click carries its own position, so the next move is measured from there even without a
        // move to it.
        pointerX = event.button.x;
        pointerY = event.button.y;
        break;
    case SDL_MOUSEWHEEL:
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // A wheel line has no coordinates; the turn happens where the last move or click left the
        // pointer. The fields exist only from the SDL version tested above.
        event.wheel.mouseX = pointerX;
        event.wheel.mouseY = pointerY;
#endif
        break;
    default:
        break;
    }
}

} // namespace Vantri

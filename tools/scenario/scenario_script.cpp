/*
 * Parses a scenario script one line at a time into a ScenarioScript, so settings the text never
 * names keep the values the script already held. Events are appended in the order they appear in
 * the file. The first bad line stops the parse, and *error then says which line failed.
 */
#include "scenario_script.h"

#include <sstream>

namespace {
// Writes "line N: what" into *error and returns false, so each caller can hand back its result
// directly.
bool Fail(std::string* error, int line, const std::string& what)
{
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// "key" adds the press and then the release on the same frame, in that order, so the key is down
// and up again within one frame.
void AddKey(ScenarioScript* script, int frame, int code, bool down, bool up)
{
    if (down) script->events.push_back({frame, ScenarioEventKind::KeyDown, code, 0, {}});
    if (up) script->events.push_back({frame, ScenarioEventKind::KeyUp, code, 0, {}});
}
}  // namespace

bool ParseScenarioScript(const std::string& text, ScenarioScript* script, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    // Line numbers count from 1 and include blank and comment-only lines, so they match the script
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // When there is no '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        int f = 0, x = 0, y = 0;
        std::string name;
        bool ok = true;
        // frames and frame_ms must be above zero, while draw_distance takes any integer. Words
        // left over after a command's arguments are never read and so are ignored.
        if (command == "frames") ok = static_cast<bool>(words >> script->frames) && script->frames > 0;
        else if (command == "frame_ms") ok = static_cast<bool>(words >> script->frameMs) && script->frameMs > 0;
        else if (command == "draw_distance") ok = static_cast<bool>(words >> script->drawDistance);
        else if (command == "key" && (ok = static_cast<bool>(words >> f >> x))) AddKey(script, f, x, true, true);
        else if (command == "key_down" && (ok = static_cast<bool>(words >> f >> x))) AddKey(script, f, x, true, false);
        else if (command == "key_up" && (ok = static_cast<bool>(words >> f >> x))) AddKey(script, f, x, false, true);
        else if (command == "mouse_move" && (ok = static_cast<bool>(words >> f >> x >> y)))
            script->events.push_back({f, ScenarioEventKind::MouseMove, x, y, {}});
        else if (command == "mouse_down" && (ok = static_cast<bool>(words >> f >> x)))
            script->events.push_back({f, ScenarioEventKind::MouseDown, x, 0, {}});
        else if (command == "mouse_up" && (ok = static_cast<bool>(words >> f >> x)))
            script->events.push_back({f, ScenarioEventKind::MouseUp, x, 0, {}});
        else if (command == "shot" && (ok = static_cast<bool>(words >> f >> name)))
            script->events.push_back({f, ScenarioEventKind::Shot, 0, 0, name});
        else if (ok) return Fail(error, number, "unknown command \"" + command + "\"");
        // When a known command's arguments fail to read, its assignment leaves ok false and the
        // rest of the chain fails. The unknown-command branch is skipped because ok is false, so
        // the error is reported here instead.
        if (!ok) return Fail(error, number, "bad arguments to \"" + command + "\"");
    }
    // Text with no commands returns true and leaves the script as it was given.
    return true;
}

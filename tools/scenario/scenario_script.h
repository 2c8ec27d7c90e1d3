// The scenario script: one command a line, '#' starts a comment.
//
//   frames N                 frames to run (default 100)
//   frame_ms MS              fixed frame time in milliseconds (default 40)
//   draw_distance N          sections drawn each side, set after start-up
//   key F CODE               at frame F, press and release scan code CODE
//                            (PC set 1: 59 F1, 72 keypad 8, 15 Tab, 69 freeze)
//   key_down F CODE          at frame F, press (held until key_up)
//   key_up F CODE
//   mouse_move F DX DY       at frame F, move the mouse by DX, DY pixels
//   mouse_down F BUTTON      0 left, 1 right
//   mouse_up F BUTTON
//   shot F NAME              after frame F is drawn, write OUTDIR/NAME.png
//
// Events of frame F are delivered before frame F runs; frames count from 0.
#pragma once

#include <string>
#include <vector>

enum class ScenarioEventKind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Shot };

struct ScenarioEvent {
    int frame = 0;
    ScenarioEventKind kind = ScenarioEventKind::KeyDown;
    int a = 0;          // scan code, button or dx
    int b = 0;          // dy
    std::string name;   // shot
};

struct ScenarioScript {
    int frames = 100;
    int frameMs = 40;
    int drawDistance = 0;  // 0: as the settings file says
    std::vector<ScenarioEvent> events;
};

// Parses the script text; false with *error naming the line on a bad command.
bool ParseScenarioScript(const std::string& text, ScenarioScript* script, std::string* error);

// The draw distance N: the sections drawn on each side of the camera's
// section; the camera window holds the 2N + 1 section starts S - N .. S + N.
//
// Two ranges hold, for two reasons:
// - The settings keep N within 55..110 (MIN_DRAW_DISTANCE_SETTING..
//   MAX_DRAW_DISTANCE): the dialog's slider offers only these, and a
//   "Config" file's value is clamped into them when it is read.  Every frame
//   therefore runs with 55 or more.
// - The camera window, and whatever is laid or placed through it, holds N to
//   what the window itself can carry, 50..110 (WindowDrawDistance): the
//   trackside strips reach 49 entries each side of the camera, so N >= 50,
//   and the 221 entries and 220 terrain strips are sized for N <= 110.
//   The settings never reach below 55, so this clamp changes nothing for
//   them; it keeps a stray value from reading or writing past the window.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr int32_t MAX_DRAW_DISTANCE = 110;          // sections; the window's capacity and the settings' top
constexpr int32_t MIN_DRAW_DISTANCE_SETTING = 55;   // sections; the slider's and the read file's floor
constexpr int32_t MIN_DRAW_DISTANCE_WINDOW = 50;    // sections; the trackside strips reach 49 each side

// The draw distance the camera window is laid for, and everything placed
// through the window reads it as laid: drawDistance held to the window's
// capacity.  Entry N of the window is the camera's section.
inline int32_t WindowDrawDistance(int32_t drawDistance)
{
    return std::clamp(drawDistance, MIN_DRAW_DISTANCE_WINDOW, MAX_DRAW_DISTANCE);
}

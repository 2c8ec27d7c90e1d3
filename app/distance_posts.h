// Distance posts: every 55 sections (half a kilometre) a numbered post
// stands on lane 4, counting kilometres from section 165, where kilometre 0
// begins.  All posts share nine buffers; before each post is drawn the
// texture coordinates of its board band (whole or half kilometre) and of its
// number are rewritten.
#pragma once

#include <cstdint>

#include "core/scene_vertex.h"

constexpr int32_t POST_SPACING = 55;           // sections: half a kilometre
constexpr int32_t POST_LANE = 4;               // a track code on this lane suppresses the post
constexpr int32_t POST_REACH_BELOW = 25;       // posts are drawn from S - 25 ..
constexpr int32_t POST_REACH_ABOVE = 24;       // .. to S + 24
constexpr int32_t DISTANCE_POST_BUFFERS = 9;

// Buffer entries of the post.
enum DistancePostPart : int32_t {
    POST_FOOTING = 0,        // triangle fan of 4
    POST_POLE_FIRST = 1,     // 1..3, triangle strips of 6
    POST_BOARD_BAND = 4,     // triangle strip of 10; v of its second edges rewritten
    POST_NUMBER_ONE = 5,     // one digit per face, strip of 10
    POST_NUMBER_TWO = 6,     // two digits per face, strip of 22
    POST_NUMBER_THREE = 7,   // three digits per face, strip of 34
    POST_CAP = 8,            // triangle fan of 1
};

constexpr int32_t POST_FACES = 3;             // of the triangular head
constexpr int32_t POST_DIGIT_VERTICES = 4;    // two edges per digit

// What a post at `section` shows: n = section / 55 - 3, a whole-kilometre
// band for even n and a half-kilometre band for odd n (two's complement, so
// -1 and -3 are odd), and the number n / 2 truncated toward zero.
struct DistancePostLabel {
    int32_t number;        // kilometres; -1 for the posts at sections 0 and 55
    bool halfKilometre;    // the band of an odd n
};
DistancePostLabel LabelDistancePost(int32_t section);

// The board band buffer (12 vertices): v of the second edge of each face.
void WriteBoardBand(SceneVertex vertices[12], bool halfKilometre);

// The number buffer a number is written into: one, two or three digits.
int32_t NumberBandEntry(int32_t number);
// Writes u of every vertex of that buffer (12, 24 or 36 vertices): digit d
// spans the texture's cells d/16 .. (d+1)/16, (d+1)/16 at the lower vertex of
// each edge.
void WriteNumberBand(SceneVertex* vertices, int32_t number);

class SimApplication;

// Places and draws the post at section cameraSection + offset (a multiple
// of 55, offset -25..24) on lane 4 of the camera window, unless lane 4
// carries track there.  A band whose buffer cannot be locked is not drawn.
void DrawDistancePost(SimApplication& app, int32_t offset, int32_t cameraSection);
// Step 10 of the frame render: every post from 25 sections below to 24
// above the camera section.
void DrawDistancePosts(SimApplication& app);

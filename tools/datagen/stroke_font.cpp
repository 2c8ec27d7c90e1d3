// A small stroke font: each glyph is a set of polylines on a grid 4 wide and
// 6 high (y up, baseline at 0), drawn with round anti-aliased strokes so it
// reads at any size.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "tools/datagen/datagen.h"

namespace {

// Draws text in a built-in stroke font. Each glyph is a string of polylines on a grid 4 units wide
// and 6 high, which ForEachSegment parses on every draw into line segments. DrawGlyphMapped maps
// those segments through an affine frame onto the image with DrawLine. DrawText places characters
// at a fixed advance of 6 grid units with grid up pointing image up, and TextWidth returns the
// matching width for centring. Lower case draws as upper case, and characters with no glyph, space
// included, draw nothing but still take their advance.
struct Glyph {
    char c;
    const char* strokes; // "x,y x,y ...; x,y ..." polylines separated by ';'
};

const Glyph kGlyphs[] = {
    {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'1', "1,5 2,6 2,0; 1,0 3,0"},
    {'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {'3', "0,5 1,6 3,6 4,5 4,4 3,3 1.5,3; 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'4', "3,0 3,6 0,2 4,2"},
    {'5', "4,6 0,6 0,3.4 3,3.4 4,2.4 4,1 3,0 1,0 0,1"},
    {'6', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2.2 3,3.2 1,3.2 0,2.2"},
    {'7', "0,6 4,6 1.5,0"},
    {'8', "1,3.2 0,4.2 0,5 1,6 3,6 4,5 4,4.2 3,3.2 1,3.2 0,2.2 0,1 1,0 3,0 4,1 4,2.2 3,3.2"},
    {'9', "4,3.8 3,2.8 1,2.8 0,3.8 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1"},
    {'A', "0,0 0,4 2,6 4,4 4,0; 0,2.6 4,2.6"},
    {'B', "0,0 0,6 3,6 4,5 4,4 3,3.2 0,3.2; 3,3.2 4,2.2 4,1 3,0 0,0"},
    {'C', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
    {'E', "4,6 0,6 0,0 4,0; 0,3.2 3,3.2"},
    {'F', "4,6 0,6 0,0; 0,3.2 3,3.2"},
    {'G', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2.8 2.2,2.8"},
    {'H', "0,0 0,6; 4,0 4,6; 0,3.2 4,3.2"},
    {'I', "1,6 3,6; 2,6 2,0; 1,0 3,0"},
    {'J', "4,6 4,1 3,0 1,0 0,1"},
    {'K', "0,0 0,6; 4,6 0,2; 1.3,3.2 4,0"},
    {'L', "0,6 0,0 4,0"},
    {'M', "0,0 0,6 2,3 4,6 4,0"},
    {'N', "0,0 0,6 4,0 4,6"},
    {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0; 2.5,1.5 4.2,-0.3"},
    {'R', "0,0 0,6 3,6 4,5 4,4 3,3 0,3; 2,3 4,0"},
    {'S', "4,5 3,6 1,6 0,5 0,4.2 1,3.2 3,3.2 4,2.2 4,1 3,0 1,0 0,1"},
    {'T', "0,6 4,6; 2,6 2,0"},
    {'U', "0,6 0,1 1,0 3,0 4,1 4,6"},
    {'V', "0,6 2,0 4,6"},
    {'W', "0,6 1,0 2,3.5 3,0 4,6"},
    {'X', "0,0 4,6; 0,6 4,0"},
    {'Y', "0,6 2,3 4,6; 2,3 2,0"},
    {'Z', "0,6 4,6 0,0 4,0"},
    {'.', "2,0 2,0.15"},
    {',', "2,0.3 1.5,-0.8"},
    {'-', "1,3 3,3"},
    {'+', "0.5,3 3.5,3; 2,1.5 2,4.5"},
    {'/', "0,0 4,6"},
    {'%', "0,0 4,6; 0,5 1,5 1,6 0,6 0,5; 3,0 4,0 4,1 3,1 3,0"},
    {':', "2,1 2,1.15; 2,4 2,4.15"},
    {'\'', "2,6 2,4.8"},
};

const char* FindGlyph(char c)
{
    // The cast to unsigned char keeps toupper defined for bytes above 127. The search is linear,
    // and the first match wins.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.strokes;
    return nullptr;
}

// Calls visit(x0, y0, x1, y1) for every segment of glyph c in grid units.
template <typename F>
void ForEachSegment(char c, F visit)
{
    const char* s = FindGlyph(c);
    if (!s) return;
    bool havePoint = false;
    float px = 0, py = 0;
    while (*s) {
        // A ';' ends the polyline, so the next point starts a new one without a segment joining
        // them.
        if (*s == ';') {
            havePoint = false;
            ++s;
            continue;
        }
        if (*s == ' ') {
            ++s;
            continue;
        }
        char* end = nullptr;
        // The string must hold well-formed "x,y" pairs, since end + 1 skips exactly one character,
        // the comma.
        float x = std::strtof(s, &end);
        s = end + 1; // skip ','
        float y = std::strtof(s, &end);
        s = end;
        // n points give n - 1 segments; '.' and ':' use two close points to make a dot.
        if (havePoint) visit(px, py, x, y);
        px = x;
        py = y;
        havePoint = true;
    }
}

const float kAdvance = 6.0f; // grid units per character, glyph 4 wide plus spacing

} // namespace

float TextWidth(const std::string& text, float height)
{
    if (text.empty()) return 0;
    // Width is n * 6 - 2 grid units, leaving off the last character's spacing, then scaled by
    // height / 6. "001" at height 12 gives (18 - 2) * 2 = 32. The count is in bytes.
    return (text.size() * kAdvance - 2.0f) * height / 6.0f;
}

// Grid point (x, y), divided by 6, lands at (ox, oy) + x * (ax, ay) + y * (bx, by). So (ax, ay) is
// one cap height along the baseline and (bx, by) one cap height up, and a glyph 4 units wide spans
// 4/6 of (ax, ay).
void DrawGlyphMapped(Image& img, char c, float ox, float oy, float ax, float ay, float bx, float by,
                     float stroke, const Rgba& colour)
{
    // Grid units are sixths of the cap height.
    ForEachSegment(c, [&](float x0, float y0, float x1, float y1) {
        x0 /= 6;
        y0 /= 6;
        x1 /= 6;
        y1 /= 6;
        DrawLine(img, ox + x0 * ax + y0 * bx, oy + x0 * ay + y0 * by, ox + x1 * ax + y1 * bx,
                 oy + x1 * ay + y1 * by, stroke, colour);
    });
}

void DrawText(Image& img, const std::string& text, float x, float y, float height, float stroke,
              const Rgba& colour)
{
    // Six grid units at height / 6 each make the step equal to the height.
    float step = kAdvance * height / 6.0f;
    for (size_t i = 0; i < text.size(); ++i)
        DrawGlyphMapped(img, text[i], x + i * step, y, height, 0, 0, -height, stroke, colour);
}

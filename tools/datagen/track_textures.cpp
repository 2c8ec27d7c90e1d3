// Track tile textures: layer A (rails), layer B (sleepers and timbers) and
// layer C (ballast), each tile one lane wide (0.5 units) and one section long.
//
// The tiles of the turnout and crossing patterns are cut from drawings of
// whole five-section layouts on two neighbouring lanes, so that the pieces
// meet wherever the track drawing lays them.  Layout coordinates: X across
// the two lanes, 0 to 1 units (lane L is 0 to 0.5, lane L + 1 is 0.5 to 1);
// T along the pattern, 0 to 5 sections.  In a tile image u runs across the
// lane from its lower edge and v from the section's end (top row, v = 0) to
// its start (bottom row).
//
// The canonical turnout is the pattern with the main line on lane L + 1 and
// the diverging line leaving it at T = 0 to reach lane L at T = 5 on an
// S-curve.  Its lane-L + 1 strip gives the tiles of the second code family
// (positions 4 to 0 over T = 0 to 5), its lane-L strip the first family.
// The S-curve is point-symmetric about its middle, so one drawing serves
// every turnout and crossover pattern through the mirrored and reversed
// texture-coordinate patterns.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "route/lane_codes.h"
#include "route/track_drawing.h"
#include "tools/datagen/datagen.h"

namespace {

const int kTileW = 128; // texels across a lane (0.5 units)
const int kTileH = 256; // texels along a section (1 unit)

const float kHalfGauge = 0.079f;      // units from track centre to rail centre
const float kRailHalfWidth = 0.008f;  // units
const float kSleeperHalfLen = 0.15f;  // units
const float kSleeperHalfWidth = 0.014f;
const float kSleepersPerSection = 14; // sleeper pitch 1/14 section
const float kBallastHalfWidth = 0.205f;
const float kBallastFade = 0.035f;
const float kLaneWidth = 0.5f;

float SmootherStep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * x * (x * (x * 6 - 15) + 10);
}

// Centre lines of the layouts, X as a function of T.
float MainUpper(float) { return 0.75f; }
float MainLower(float) { return 0.25f; }
float CrossDown(float t) { return 0.75f - 0.5f * SmootherStep(t / 5); } // lane L + 1 at 0 to lane L at 5
float CrossUp(float t) { return 0.25f + 0.5f * SmootherStep(t / 5); }   // lane L at 0 to lane L + 1 at 5

struct Track {
    float (*centre)(float t);
    float t0, t1;         // where the line exists
    float sleepersFrom;   // own sleepers at T >= this (before it, the shared timbers carry it)
    std::function<bool(float x, float t)> keep; // where its rails and sleepers may be drawn
};

struct Layout {
    std::vector<Track> tracks;
    float timbersFrom = 0, timbersTo = 0;               // T range of long timbers across the lines
    std::function<void(float t, float* x0, float* x1)> timberSpan;
    std::function<bool(float x, float t)> timberKeep;
    float ballastFrom = -100;                           // T where the ballast begins (track ends)
};

bool Always(float, float) { return true; }

Layout PlainLayout()
{
    Layout l;
    l.tracks.push_back({MainLower, -10, 10, -10, Always});
    return l;
}

// Track end: the line begins at T = 0.12, the ballast a little before it.
Layout EndLayout()
{
    Layout l;
    l.tracks.push_back({MainLower, 0.12f, 10, 0.12f, Always});
    l.ballastFrom = 0.03f;
    return l;
}

Layout TurnoutLayout()
{
    Layout l;
    l.tracks.push_back({MainUpper, -10, 10, 3, Always});
    // The diverging line stays out of lane L where that lane's tiles are
    // blank (T < 2), and out of lane L + 1 where that lane shows plain
    // track (T >= 3).
    l.tracks.push_back({CrossDown, 0, 10, 3, [](float x, float t) {
                            if (t < 2) return x >= kLaneWidth;
                            if (t >= 3) return x < kLaneWidth;
                            return true;
                        }});
    l.timbersFrom = 0;
    l.timbersTo = 3;
    l.timberSpan = [](float t, float* x0, float* x1) {
        *x0 = CrossDown(t) - kSleeperHalfLen;
        *x1 = MainUpper(t) + kSleeperHalfLen;
    };
    l.timberKeep = [](float x, float t) { return t >= 2 || x >= kLaneWidth; };
    return l;
}

Layout ScissorsLayout()
{
    Layout l;
    l.tracks.push_back({MainLower, -10, 10, 10, Always});
    l.tracks.push_back({MainUpper, -10, 10, 10, Always});
    l.tracks.push_back({CrossDown, 0, 5, 10, Always});
    l.tracks.push_back({CrossUp, 0, 5, 10, Always});
    l.timbersFrom = 1;
    l.timbersTo = 4;
    l.timberSpan = [](float, float* x0, float* x1) {
        *x0 = MainLower(0) - kSleeperHalfLen;
        *x1 = MainUpper(0) + kSleeperHalfLen;
    };
    l.timberKeep = Always;
    return l;
}

float Slope(float (*centre)(float), float t) { return (centre(t + 0.001f) - centre(t - 0.001f)) / 0.002f; }

struct Sample {
    float rail = 0;      // 0 none, else 1 (with `railTop` for the shine)
    float railTop = 0;   // 0..1 across the rail head
    float sleeper = 0;   // 1 on a sleeper or timber
    int sleeperId = 0;   // for per-sleeper colour variation
    float plate = 0;     // 1 on a base plate under a rail
    float ballast = 0;   // 0..1 coverage
};

// What lies at layout point (x, t).
Sample Probe(const Layout& l, float x, float t)
{
    Sample s;
    auto onSleeperGrid = [&](float tk, float c, float m, float halfLen, int id, float cx0, float cx1) {
        float n = std::sqrt(1 + m * m);
        float along = ((t - tk) + m * (x - c)) / n;
        float across = ((x - c) - m * (t - tk)) / n;
        if (std::fabs(along) < kSleeperHalfWidth && across > cx0 && across < cx1 && std::fabs(across) <= halfLen + 1) {
            s.sleeper = 1;
            s.sleeperId = id;
        }
    };
    int k = int(std::floor(t * kSleepersPerSection));
    for (const Track& tr : l.tracks) {
        float c = tr.centre(t);
        float d = std::fabs(x - c);
        bool exists = t >= tr.t0 && t <= tr.t1;
        if (t >= l.ballastFrom - kBallastFade) {
            float b = std::clamp((kBallastHalfWidth + kBallastFade - d) / kBallastFade, 0.0f, 1.0f);
            float e = std::clamp((t - l.ballastFrom + kBallastFade) / kBallastFade, 0.0f, 1.0f);
            s.ballast = std::max(s.ballast, b * e);
        }
        if (!exists || !tr.keep(x, t)) continue;
        float m = Slope(tr.centre, t);
        float cosA = 1 / std::sqrt(1 + m * m);
        for (int side = -1; side <= 1; side += 2) {
            float r = std::fabs(x - (c + side * kHalfGauge)) * cosA;
            if (r < kRailHalfWidth) {
                s.rail = 1;
                s.railTop = std::max(s.railTop, 1 - r / kRailHalfWidth);
            }
            if (r < kRailHalfWidth * 2.2f) s.plate = 1;
        }
        for (int j = k - 1; j <= k + 1; ++j) {
            float tk = (j + 0.5f) / kSleepersPerSection;
            if (tk < tr.sleepersFrom || tk < tr.t0 || tk > tr.t1) continue;
            onSleeperGrid(tk, tr.centre(tk), Slope(tr.centre, tk), kSleeperHalfLen, j * 7 + int(c * 40),
                          -kSleeperHalfLen, kSleeperHalfLen);
        }
    }
    if (l.timberSpan) {
        for (int j = k - 1; j <= k + 1; ++j) {
            float tk = (j + 0.5f) / kSleepersPerSection;
            if (tk < l.timbersFrom || tk >= l.timbersTo) continue;
            float x0, x1;
            l.timberSpan(tk, &x0, &x1);
            if (std::fabs(t - tk) < kSleeperHalfWidth && x > x0 && x < x1 && l.timberKeep(x, t)) {
                s.sleeper = 1;
                s.sleeperId = j * 13 + 5;
            }
        }
    }
    if (!s.sleeper) s.plate = 0;
    return s;
}

struct TileImages {
    Image a, b, c;
};

// Draws the tile of lane `lane` (0 = lane L, 1 = lane L + 1) over T = t0 to
// t0 + 1 of a layout.
TileImages DrawTile(const Layout& layout, int lane, float t0)
{
    TileImages out{Image(kTileW, kTileH), Image(kTileW, kTileH), Image(kTileW, kTileH)};
    const Rgba rust = Rgb8(104, 74, 56), steel = Rgb8(196, 198, 204), plateColour = Rgb8(58, 52, 48);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            // 2 x 2 samples per texel.
            float railCov = 0, sleeperCov = 0, plateCov = 0, ballast = 0, shine = 0;
            int sleeperId = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    float lx = lane * kLaneWidth + kLaneWidth * (x + 0.25f + 0.5f * sx) / kTileW;
                    float lt = t0 + 1 - (y + 0.25f + 0.5f * sy) / kTileH;
                    Sample s = Probe(layout, lx, lt);
                    railCov += s.rail * 0.25f;
                    shine += s.railTop * 0.25f;
                    sleeperCov += s.sleeper * 0.25f;
                    plateCov += s.plate * 0.25f;
                    ballast += s.ballast * 0.25f;
                    if (s.sleeper) sleeperId = s.sleeperId;
                }
            // Texture coordinates wrap per tile; noise in whole-tile cells keeps
            // neighbouring tiles continuous in character, if not in detail.
            float u = (x + 0.5f) / kTileW, v = (y + 0.5f) / kTileH;
            if (railCov > 0) {
                Rgba c = Mix(rust, steel, std::clamp(shine / std::max(railCov, 0.01f) * 1.6f - 0.4f, 0.0f, 1.0f));
                c.a = std::min(1.0f, railCov * 1.3f);
                out.a.At(x, y) = c;
            }
            if (sleeperCov > 0) {
                float grain = Fbm(u * 3, v * 60, 7 + sleeperId % 5, 3);
                float tone = 0.75f + 0.3f * Hash01(sleeperId, 3, 17);
                Rgba wood = Shade(Mix(Rgb8(92, 70, 52), Rgb8(126, 100, 74), grain), tone);
                Rgba c = Mix(wood, plateColour, plateCov > 0.5f ? 1.0f : 0.0f);
                c.a = sleeperCov;
                out.b.At(x, y) = c;
            }
            if (ballast > 0) {
                float stones = Hash01(int(u * kTileW / 2), int(v * kTileH / 2), 29);
                float lump = Fbm(u * 8, v * 16, 31, 4, 8, 16);
                Rgba c = Shade(Mix(Rgb8(104, 98, 90), Rgb8(150, 144, 132), lump), 0.8f + 0.35f * stones);
                c.a = ballast;
                out.c.At(x, y) = c;
            }
        }
    return out;
}

Image Rotated180(const Image& img) { return FlippedAlong(FlippedAcross(img)); }

void AddLayers(DataSet& set, int slot, const TileImages& t, bool ab, TextureFile cKind = TextureFile::PngWithAlpha)
{
    std::string n = "track" + std::to_string(slot);
    if (ab) {
        AddTexture(set, n + "A", t.a, TextureFile::PngWithAlpha);
        AddTexture(set, n + "B", t.b, TextureFile::PngWithAlpha);
    }
    AddTexture(set, n + "C", t.c, cKind);
}

} // namespace

void MakeTrackTextures(DataSet& set)
{
    AddLayers(set, 1, DrawTile(PlainLayout(), 0, 0), true);

    // Canonical turnout: second family on lane L + 1, position p over
    // T = 4 - p to 5 - p; first family on lane L.
    Layout turnout = TurnoutLayout();
    TileImages switchTile = DrawTile(turnout, 1, 0);
    AddLayers(set, 11, switchTile, true);
    AddLayers(set, 10, DrawTile(turnout, 1, 1), true);
    AddLayers(set, 9, DrawTile(turnout, 1, 2), true);
    AddLayers(set, 8, DrawTile(turnout, 1, 3), false);
    AddLayers(set, 7, DrawTile(turnout, 1, 4), false);
    AddLayers(set, 6, DrawTile(turnout, 0, 0), false);
    AddLayers(set, 5, DrawTile(turnout, 0, 1), false, TextureFile::Dds);
    AddLayers(set, 4, DrawTile(turnout, 0, 2), true);
    AddLayers(set, 3, DrawTile(turnout, 0, 3), true);
    AddLayers(set, 2, DrawTile(turnout, 0, 4), true);
    // The switch tile's ballast, turned for the patterns that reach it
    // mirrored across the track.
    AddTexture(set, "track12C", Rotated180(switchTile.c), TextureFile::PngWithAlpha);

    Layout scissors = ScissorsLayout();
    TileImages middle = DrawTile(scissors, 0, 2), quarter = DrawTile(scissors, 0, 3);
    AddLayers(set, 13, quarter, true);
    AddLayers(set, 14, middle, true);
    AddTexture(set, "track15C", FlippedAlong(quarter.c), TextureFile::Dds);
    AddTexture(set, "track19C", FlippedAcross(middle.c), TextureFile::PngWithAlpha);

    AddLayers(set, 20, DrawTile(EndLayout(), 0, 0), true);
}

namespace {

// Samples a tile texture in a pattern at (s, t): s across the lane from its
// lower edge, t along the section from its start, both 0..1.
Rgba SampleTile(const Image& img, int pattern, float s, float t)
{
    float u = (pattern & 2) ? 1 - s : s;
    float v = (pattern & 1) ? t : 1 - t;
    int x = std::min(img.width - 1, int(u * img.width)), y = std::min(img.height - 1, int(v * img.height));
    return img.At(x, y);
}

} // namespace

Image TrackPatternPreview(const DataSet& set)
{
    // The five-section patterns of the turnout and crossing records, on two
    // lanes, followed and preceded by plain track.
    const auto& kPatterns = TURNOUT_PATTERNS;
    const int laneW = 48, sectionH = 96, sections = 8;
    Image out(7 * (2 * laneW + 16), sections * sectionH, Rgb8(84, 104, 60));
    auto tex = [&](const std::string& name) -> const Image* {
        auto it = set.textures.find(name);
        return it == set.textures.end() ? nullptr : &it->second;
    };
    for (int p = 0; p < 7; ++p)
        for (int lane = 0; lane < 2; ++lane)
            for (int s = 0; s < sections; ++s) {
                int code = s >= 1 && s <= 5 ? kPatterns[p][lane][s - 1] : 1;
                // Beyond a pattern, plain track goes on only where a line leaves it.
                if (code == 1) {
                    int edge = s == 0 ? kPatterns[p][lane][0] : kPatterns[p][lane][4];
                    if (FindTrackTile(edge)->slotAB == TILE_BLANK) code = 0;
                }
                if (code == 0) continue;
                const TrackTile& use = *FindTrackTile(code);
                std::string n = "track";
                const Image* c = tex(n + std::to_string(use.slotC) + "C");
                const Image* b = use.slotAB != TILE_BLANK ? tex(n + std::to_string(use.slotAB) + "B") : nullptr;
                const Image* a = use.slotAB != TILE_BLANK ? tex(n + std::to_string(use.slotAB) + "A") : nullptr;
                int x0 = p * (2 * laneW + 16) + 8 + lane * laneW, y0 = (sections - 1 - s) * sectionH;
                for (int y = 0; y < sectionH; ++y)
                    for (int x = 0; x < laneW; ++x) {
                        float ss = (x + 0.5f) / laneW, tt = 1 - (y + 0.5f) / sectionH;
                        for (const Image* layer : {c, b, a}) {
                            if (!layer) continue;
                            int pattern = layer == c ? use.patternC : use.patternAB;
                            Rgba px = SampleTile(*layer, pattern, ss, tt);
                            if (px.a > 0.25f) BlendPixel(out, x0 + x, y0 + y, Rgba{px.r, px.g, px.b, 1}, px.a);
                        }
                    }
            }
    return out;
}

// The demo data set: every texture file, route file, bitmap and wave sound
// the program asks for, made procedurally and deterministically.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "route/route_model.h"
#include "tools/datagen/canvas.h"

// Files by name, kept in memory until they are written out.  Texture and
// route files go to the program's working folder; bitmaps and waves become
// program resources.
struct DataSet {
    std::map<std::string, std::vector<uint8_t>> runFiles;      // "1.dtb", "earth.tex", ...
    std::map<std::string, std::vector<uint8_t>> resourceFiles; // "wind.wav", "logo.bmp", ...
    std::map<std::string, Image> textures;                     // every texture image, for the contact sheet
};

// Stores a texture as name.tex (PNG content) or name.dds (32-bit DDS).
enum class TextureFile { Png, PngWithAlpha, Dds };
void AddTexture(DataSet& set, const std::string& name, const Image& img, TextureFile kind);
void AddBitmap(DataSet& set, const std::string& name, const Image& img);
void AddWave(DataSet& set, const std::string& name, const std::vector<int16_t>& samples, int rate);

// Text in a stroke font, upper case, digits and a little punctuation.
// (x, y) is the left end of the baseline in pixels, `height` the cap height.
void DrawText(Image& img, const std::string& text, float x, float y, float height, float stroke,
              const Rgba& colour);
float TextWidth(const std::string& text, float height);
// One glyph with its own axes: the glyph's x axis runs along (ax, ay) and
// its y axis (up) along (bx, by), both per unit of cap height.
void DrawGlyphMapped(Image& img, char c, float ox, float oy, float ax, float ay, float bx, float by,
                     float stroke, const Rgba& colour);

// The generators, each adding its part of the set.
void MakeTrackTextures(DataSet& set);
void MakeSceneTextures(DataSet& set);   // blank, earth, trackside1, smoke, vapour
void MakeSceneBitmaps(DataSet& set);    // sky, terrain, horizon, logo
void MakeCabTextures(DataSet& set);     // cabgen1 to cabgen5, cab001a-d, cab101a
void MakeVehicleTextures(DataSet& set); // loco001a-d, Loco101a, stoc001-007
// Paints the regions of steam locomotive atlas 0..3 ("loco001a".."loco001d").
void PaintLoco001Atlas(Image& img, int atlas);
// Paints the regions of rolling-stock type 1..7's atlas ("stoc001".."stoc007").
void PaintStockAtlas(Image& img, int type);
// Paints the regions of the diesel locomotive's atlas "Loco101a".
void PaintLoco101Atlas(Image& img);
// The steam cab: the regions of its atlases 0..3 ("cab001a".."cab001d"),
// its dial atlas cabgen1, and the regions of cabgen2 it maps.
void PaintCab001Atlas(Image& img, int atlas);
Image MakeCab001DialAtlas();
void PaintCab001Fittings(Image& img);
// A window area of a cab picture: a frame of `frame` texels kept, glass of
// the given alpha inside (0: an opening the alpha test drops).
void Pane(Image& img, float u0, float v0, float u1, float v1, float alpha, int frame);
// The diesel cab: its shell atlas cab101a, and the instrument (cabgen3),
// control stand (cabgen4) and furniture (cabgen5) atlases it maps.
void PaintCab101Shell(Image& img);
Image MakeCab101Instruments();
Image MakeCab101Stand();
Image MakeCab101Furniture();
void MakeSceneryTextures(DataSet& set); // objects, trees, flora, tree shadow, landmarks
void MakeWaves(DataSet& set);           // synthesised sounds
void MakeSpokenWords(DataSet& set);     // the 69 words, by espeak-ng
void MakeRouteFiles(DataSet& set);      // 1.dtb to 5.dtb
// The records of "5.dtb" for the route that "1.dtb" to "3.dtb" make.
std::vector<LandmarkRecord> MakeLandmarks(const RouteModel& route);
// Stretches of the line beside which the woods open toward a landmark.
struct Vista {
    int32_t first, last;  // sections
    bool left;            // on the row-0 side
};
std::vector<Vista> LandmarkVistas(const RouteModel& route, const std::vector<LandmarkRecord>& landmarks);

// A sheet of every texture with its name, for looking at them, and below it
// the seven turnout and crossing patterns laid out from the track tiles.
Image MakeContactSheet(const DataSet& set);
Image TrackPatternPreview(const DataSet& set);

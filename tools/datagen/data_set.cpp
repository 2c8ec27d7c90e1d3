/*
 * Stores generated images and sounds in a DataSet under their file names, encoding each into its
 * file format, and lays the stored images out on a preview sheet. Textures go to runFiles and
 * bitmaps to resourceFiles, and both are also kept as images in textures. Waves go only to
 * resourceFiles. The contact sheet reads only the textures map, so it shows what the Add calls
 * stored before it.
 */
#include <algorithm>
#include <stdexcept>

#include "tools/datagen/datagen.h"

void AddTexture(DataSet& set, const std::string& name, const Image& img, TextureFile kind)
{
    // A repeated texture name throws before anything is stored; AddBitmap has no such check and
    // replaces an earlier image of the same name.
    if (set.textures.count(name)) throw std::logic_error("texture made twice: " + name);
    set.textures[name] = img;
    switch (kind) {
    case TextureFile::Png: set.runFiles[name + ".tex"] = EncodePngFile(img, false); break;
    case TextureFile::PngWithAlpha: set.runFiles[name + ".tex"] = EncodePngFile(img, true); break;
    case TextureFile::Dds: set.runFiles[name + ".dds"] = EncodeDds32(img); break;
    default: throw std::logic_error("unknown texture file kind");
    }
}

void AddBitmap(DataSet& set, const std::string& name, const Image& img)
{
    set.textures[name] = img;
    set.resourceFiles[name + ".bmp"] = EncodeBmp24(img);
}

void AddWave(DataSet& set, const std::string& name, const std::vector<int16_t>& samples, int rate)
{
    // Two bytes per 16-bit mono sample; the RIFF size of 36 plus the data covers everything after
    // its own 8-byte field.
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe32(out, 36 + dataBytes);
    PutTag(out, "WAVEfmt ");
    PutLe32(out, 16);
    PutLe16(out, 1); // PCM
    PutLe16(out, 1); // mono
    PutLe32(out, uint32_t(rate));
    PutLe32(out, uint32_t(rate) * 2); // bytes per second
    PutLe16(out, 2);                  // block align
    PutLe16(out, 16);                 // bits per sample
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    // The cast keeps the two's-complement bits of negative samples.
    for (int16_t s : samples) PutLe16(out, uint16_t(s));
    set.resourceFiles[name + ".wav"] = std::move(out);
}

Image MakeContactSheet(const DataSet& set)
{
    const int cell = 160, label = 14, columns = 10;
    // Rounds up: 23 textures in 10 columns need 3 rows.
    int rows = int((set.textures.size() + columns - 1) / columns);
    Image preview = TrackPatternPreview(set);
    int gridHeight = rows * (cell + label);
    Image sheet(std::max(columns * cell, preview.width), gridHeight + preview.height + 8, Rgb8(48, 48, 52));
    Blit(sheet, preview, 0, gridHeight + 8);
    int i = 0;
    for (const auto& [name, img] : set.textures) {
        // The map iterates in name order, so cells run alphabetically.
        int cx = (i % columns) * cell, cy = (i / columns) * (cell + label);
        // A checkerboard behind shows where the texture is transparent.
        for (int y = 0; y < cell - 8; ++y)
            for (int x = 0; x < cell - 8; ++x)
                sheet.At(cx + 4 + x, cy + 4 + y) = ((x / 8 + y / 8) % 2) ? Rgb8(200, 200, 200) : Rgb8(150, 150, 150);
        // Fits the 152-pixel square keeping the aspect ratio: a 512 by 256 texture gets scale
        // 0.296875, drawn at 152 by 76.
        float scale = std::min(float(cell - 8) / img.width, float(cell - 8) / img.height);
        int w = std::max(1, int(img.width * scale)), h = std::max(1, int(img.height * scale));
        Blit(sheet, Resized(img, w, h), cx + 4, cy + 4);
        DrawText(sheet, name, cx + 4, cy + cell + label - 3, 8, 1.2f, Rgb8(240, 240, 240));
        ++i;
    }
    return sheet;
}

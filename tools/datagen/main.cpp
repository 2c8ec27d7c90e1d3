// varnhold_datagen: makes the demo data set.
//
//   varnhold_datagen --resources DIR --run DIR [--stamp FILE]
//       writes the bitmaps and waves (program resources) to the first folder
//       and the texture and route files to the second; a file whose content
//       is unchanged is not rewritten.  The stamp is touched at the end.
//   varnhold_datagen --contact-sheet FILE.png
//       writes one PNG showing every texture and bitmap with its name, and
//       below them the turnout and crossing patterns laid out from the tiles.
//   varnhold_datagen --track-patterns FILE.png
//       writes the pattern layout alone, at full size.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/datagen/datagen.h"

namespace {

namespace fs = std::filesystem;

bool SameContent(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    if (SameContent(path, bytes)) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteAll(const std::map<std::string, std::vector<uint8_t>>& files, const fs::path& dir)
{
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) WriteFile(dir / name, bytes);
}

int Usage()
{
    std::cerr << "usage: varnhold_datagen --resources DIR --run DIR [--stamp FILE]\n"
                 "       varnhold_datagen --contact-sheet FILE.png\n"
                 "       varnhold_datagen --track-patterns FILE.png\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string resources, run, stamp, sheet, patterns;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--resources") resources = argv[++i];
        else if (arg == "--run") run = argv[++i];
        else if (arg == "--stamp") stamp = argv[++i];
        else if (arg == "--contact-sheet") sheet = argv[++i];
        else if (arg == "--track-patterns") patterns = argv[++i];
        else return Usage();
    }
    bool preview = !sheet.empty() || !patterns.empty();
    if (!preview && (resources.empty() || run.empty())) return Usage();

    try {
        DataSet set;
        MakeTrackTextures(set);
        MakeSceneTextures(set);
        MakeSceneBitmaps(set);
        MakeCabTextures(set);
        MakeVehicleTextures(set);
        MakeSceneryTextures(set);
        if (!sheet.empty()) WriteFile(sheet, EncodePngFile(MakeContactSheet(set), false));
        if (!patterns.empty()) WriteFile(patterns, EncodePngFile(TrackPatternPreview(set), false));
        if (preview) return 0;
        MakeWaves(set);
        MakeSpokenWords(set);
        MakeRouteFiles(set);
        WriteAll(set.resourceFiles, resources);
        WriteAll(set.runFiles, run);
        if (!stamp.empty()) {
            std::ofstream out(stamp, std::ios::trunc);
            out << set.runFiles.size() << " files in " << run << ", " << set.resourceFiles.size() << " in "
                << resources << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "varnhold_datagen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

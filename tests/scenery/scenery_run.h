// A whole-program run through the scenario tool in a copy of the run folder
// whose lineside-object and landmark files ("4.dtb", "5.dtb") hold the
// test's own records; every other file is the demo data set's.  The copy
// lives as long as the object.  Needs an X server.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"
#include "route/route_model.h"
#include "tests/common/scenario_run.h"

inline ObjectRecord SceneryObject(int32_t type, int32_t category, int32_t z, int32_t x, int32_t size)
{
    ObjectRecord r{};
    r.Type = type, r.Category = category, r.Z = z, r.X = x, r.Size = size;
    return r;
}
// Drawn from every section of the route.
inline LandmarkRecord SceneryLandmark(int32_t type, float x, float y, float z, float orientation)
{
    LandmarkRecord r{};
    r.Type = type, r.RangeLow = 0, r.RangeHigh = ROUTE_SECTIONS;
    r.X = x, r.Y = y, r.Z = z, r.Orientation = orientation;
    return r;
}

class SceneryRunFolder {
public:
    SceneryRunFolder(const std::vector<ObjectRecord>& objects, const std::vector<LandmarkRecord>& landmarks)
    {
        namespace fs = std::filesystem;
        const fs::path& folder = folder_.Path();
        if (folder.empty()) return;
        const fs::path runFolder = fs::path(VARNHOLD_BINARY_DIR) / "run";
        for (const auto& file : fs::directory_iterator(runFolder)) {
            const std::string name = file.path().filename().string();
            if (name != "4.dtb" && name != "5.dtb") fs::create_symlink(file.path(), folder / name);
        }
        Write(folder / "4.dtb", objects);
        Write(folder / "5.dtb", landmarks);
    }

    // Runs `script` in the folder, its shots written there; true when the
    // tool ran to its end and exited 0.  Output() holds what it printed.
    bool Run(const std::string& script) const { return folder_.RunScript(script, folder_.Path(), ".", " > output.txt 2>&1"); }
    std::string Output() const
    {
        std::ifstream file(folder_.Path() / "output.txt");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // The shot `name` of the last run; empty when there is none.
    DecodedImage Shot(const std::string& name) const
    {
        DecodedImage image;
        std::string error;
        ScenarioFolder::ReadShot(folder_.Path() / (name + ".png"), &image, &error);
        return image;
    }

private:
    template <typename Record>
    static void Write(const std::filesystem::path& file, const std::vector<Record>& records)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(Record)));
    }

    ScenarioFolder folder_{"varnhold-scenery"};
};

// For tests of whole builds of the device objects.
// The demo data set the build makes (tools/datagen): its bitmaps and waves
// installed as the program's resources, and a fresh working folder holding
// its texture files and empty route files (an empty, valid route).  Either
// can leave named items out, to test what a missing one does.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/common/temp_folder.h"

inline std::filesystem::path DemoResourceFolder()
{
    return std::filesystem::path(VARNHOLD_BINARY_DIR) / "tools" / "datagen" / "resources";
}
inline std::filesystem::path DemoRunFolder()
{
    return std::filesystem::path(VARNHOLD_BINARY_DIR) / "run";
}

// Installs every resource of the demo data set except those named in
// leaveOut (names without extension); puts the test pack back at the end.
class DemoResources {
public:
    explicit DemoResources(const std::set<std::string>& leaveOut = {})
    {
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(DemoResourceFolder(), error)) {
            const std::string extension = file.path().extension().string();
            const std::string name = file.path().stem().string();
            if ((extension != ".wav" && extension != ".bmp") || leaveOut.count(name)) continue;
            std::ifstream in(file.path(), std::ios::binary);
            images_.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            names_.push_back(name);
            types_.push_back(extension == ".wav" ? "WAVE" : "BITMAP");
        }
        for (size_t i = 0; i < images_.size(); ++i) {
            entries_.push_back({types_[i], names_[i].c_str(), images_[i].data(), images_[i].size()});
        }
        SetResourceTable(entries_.data(), entries_.size());
    }
    ~DemoResources() { InstallProgramResources(); }
    DemoResources(const DemoResources&) = delete;
    DemoResources& operator=(const DemoResources&) = delete;

    size_t Count() const { return entries_.size(); }

private:
    std::vector<std::vector<unsigned char>> images_;
    std::vector<std::string> names_;
    std::vector<const char*> types_;
    std::vector<ResourceEntry> entries_;
};

// A fresh working folder with links to the demo texture files except
// those named in leaveOut (full file names), and five empty route files
// unless told otherwise; the old working folder comes back at the end.
class DemoWorkingFolder {
public:
    explicit DemoWorkingFolder(const std::set<std::string>& leaveOut = {}, bool withRouteFiles = true)
        : old_(std::filesystem::current_path())
    {
        const std::filesystem::path& path = folder_.Path();
        if (path.empty()) return;
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(DemoRunFolder(), error)) {
            const std::string name = file.path().filename().string();
            if (leaveOut.count(name) || name.ends_with(".dtb")) continue;
            std::filesystem::create_symlink(file.path(), path / name, error);
        }
        for (const char* route : {"1.dtb", "2.dtb", "3.dtb", "4.dtb", "5.dtb"}) {
            if (withRouteFiles) std::ofstream(path / route, std::ios::binary);
        }
        std::filesystem::current_path(path);
    }
    ~DemoWorkingFolder()
    {
        std::error_code error;
        std::filesystem::current_path(old_, error);
    }
    DemoWorkingFolder(const DemoWorkingFolder&) = delete;
    DemoWorkingFolder& operator=(const DemoWorkingFolder&) = delete;

private:
    std::filesystem::path old_;
    TempFolder folder_{"varnhold-scene"};  // removed after the old folder is back
};

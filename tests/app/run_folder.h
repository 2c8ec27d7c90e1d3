// A fresh working folder for one test, holding empty route files (a valid,
// empty route) unless told otherwise and the demo data set's texture files,
// with the program's resources installed; the old working folder comes back
// at the end.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/resources.h"

class ScopedRunFolder {
public:
    explicit ScopedRunFolder(bool withRouteFiles = true)
    {
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        char dir[] = "/tmp/varnhold-run-XXXXXX";
        if (mkdtemp(dir) != nullptr) path_ = dir;
        InstallProgramResources();
        if (chdir(path_.c_str()) != 0) return;
        CopyDemoTextures();
        if (!withRouteFiles) return;
        for (const char* name : {"1.dtb", "2.dtb", "3.dtb", "4.dtb", "5.dtb"}) {
            if (FILE* f = std::fopen(name, "wb")) std::fclose(f);
        }
    }
    ~ScopedRunFolder()
    {
        if (chdir(old_.c_str()) != 0) std::perror("chdir");
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    // The device-object builders load their textures from the working folder.
    void CopyDemoTextures()
    {
        std::error_code ignored;
        const std::filesystem::path run = std::filesystem::path(VARNHOLD_BINARY_DIR) / "run";
        for (const auto& entry : std::filesystem::directory_iterator(run, ignored)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".tex" || ext == ".dds")
                std::filesystem::copy_file(entry.path(), entry.path().filename(), ignored);
        }
    }

    std::string old_;
    std::string path_;
};

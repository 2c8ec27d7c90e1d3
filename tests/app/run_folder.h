// A fresh working folder for one test, holding empty route files (a valid,
// empty route) unless told otherwise; the old working folder comes back at
// the end.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScopedRunFolder {
public:
    explicit ScopedRunFolder(bool withRouteFiles = true)
    {
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        char dir[] = "/tmp/varnhold-run-XXXXXX";
        if (mkdtemp(dir) != nullptr) path_ = dir;
        if (chdir(path_.c_str()) != 0) return;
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
    std::string old_;
    std::string path_;
};

// A fresh folder /tmp/<prefix>-XXXXXX, removed with all it holds when the
// object goes; its path is empty when it could not be made.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
    {
        std::string dir = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(dir.data()) != nullptr) path_ = dir;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One whole-program run through the scenario tool in the run folder: the
// script on a fixed clock of 40 ms frames, then its screenshots, recorded
// sound and frame times, kept in a fresh folder for the run's lifetime.
// Needs an X server (HaveDisplay).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"

constexpr int SCENARIO_FRAME_MS = 40;
constexpr int SCENARIO_SAMPLES_PER_FRAME = 22050 * SCENARIO_FRAME_MS / 1000;

inline bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Colour channels of a screenshot texel (0xAARRGGBB), 0..255.
inline int Red(uint32_t t) { return (t >> 16) & 0xFF; }
inline int Green(uint32_t t) { return (t >> 8) & 0xFF; }
inline int Blue(uint32_t t) { return t & 0xFF; }

// Root mean square of the difference of two recorded mixes over frames
// [firstFrame, lastFrame), as far as both reach; 0 where neither does.
inline double DifferenceRms(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int firstFrame, int lastFrame)
{
    const size_t from = static_cast<size_t>(firstFrame) * SCENARIO_SAMPLES_PER_FRAME;
    const size_t to = std::min({static_cast<size_t>(lastFrame) * SCENARIO_SAMPLES_PER_FRAME, a.size(), b.size()});
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        sum += d * d;
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

struct ScenarioRun {
    std::filesystem::path top;  // the fresh folder
    std::filesystem::path out;  // where the tool writes: `top`, or a folder in it the tool makes
    bool ok = false;

    // Runs `script` (frame_ms 40 is added; the script may set another) and
    // keeps its outputs in a fresh folder, or in `subfolder` of it.
    explicit ScenarioRun(const std::string& script, const std::string& subfolder = "")
    {
        const std::string binaryDir = VARNHOLD_BINARY_DIR;
        char dir[] = "/tmp/varnhold-scenario-XXXXXX";
        if (mkdtemp(dir) == nullptr) return;
        top = dir;
        out = subfolder.empty() ? top : top / subfolder;
        std::ofstream(top / "script.txt") << "frame_ms " << SCENARIO_FRAME_MS << "\n" << script;
        const std::string command = "cd '" + binaryDir + "/run' && '" + binaryDir + "/tools/scenario/scenario' '" +
                                    (top / "script.txt").string() + "' '" + out.string() + "'";
        ok = std::system(command.c_str()) == 0;
    }
    ~ScenarioRun()
    {
        std::error_code ignored;
        if (!top.empty()) std::filesystem::remove_all(top, ignored);
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    DecodedImage Shot(const std::string& name) const
    {
        std::ifstream file(out / (name + ".png"), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image, &error)) << name << ": " << error;
        return image;
    }

    // The whole mix, 22,050 Hz 16-bit mono, after the 44-byte header.
    std::vector<int16_t> Sound() const
    {
        std::ifstream file(out / "sound.wav", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples;
        for (size_t i = 44; i + 1 < bytes.size(); i += 2)
            samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        return samples;
    }

    int TimedFrames() const
    {
        std::ifstream file(out / "times.csv");
        std::string line;
        int rows = -1;  // the header
        while (std::getline(file, line)) ++rows;
        return rows;
    }
};

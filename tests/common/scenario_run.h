// One whole-program run through the scenario tool in the run folder: the
// script on a fixed clock of 40 ms frames, then its screenshots, recorded
// sound and frame times, kept in a fresh folder for the run's lifetime.
// Needs an X server (HaveDisplay).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"
#include "tests/common/temp_folder.h"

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

// A fresh folder that holds a script for the scenario tool and, when the
// tool is told to write there, its outputs; removed with the object.
class ScenarioFolder {
public:
    explicit ScenarioFolder(const std::string& prefix) : folder_(prefix) {}

    const std::filesystem::path& Path() const { return folder_.Path(); }

    // Runs `script`, kept here as script.txt, with `from` as the working
    // folder and outputs written to `out`; `redirect` ends the command line.
    // True when the tool ran to its end and exited 0.
    bool RunScript(const std::string& script, const std::filesystem::path& from, const std::string& out,
                   const std::string& redirect = "") const
    {
        if (Path().empty()) return false;
        std::ofstream(Path() / "script.txt") << script;
        const std::string command = "cd '" + from.string() + "' && '" + VARNHOLD_BINARY_DIR +
                                    "/tools/scenario/scenario' '" + (Path() / "script.txt").string() + "' '" + out +
                                    "'" + redirect;
        return std::system(command.c_str()) == 0;
    }

    // The shot `file` decoded; false, with the reason, when it is missing or
    // does not decode.
    static bool ReadShot(const std::filesystem::path& file, DecodedImage* image, std::string* error)
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            *error = "no shot";
            return false;
        }
        return DecodeImage(bytes.data(), bytes.size(), image, error);
    }

private:
    TempFolder folder_;
};

struct ScenarioRun {
    ScenarioFolder folder{"varnhold-scenario"};
    std::filesystem::path out;  // where the tool writes: the folder, or a folder in it the tool makes
    bool ok = false;

    // Runs `script` (frame_ms 40 is added; the script may set another) from
    // the run folder and keeps its outputs in a fresh folder, or in
    // `subfolder` of it.
    explicit ScenarioRun(const std::string& script, const std::string& subfolder = "")
        : out(subfolder.empty() ? folder.Path() : folder.Path() / subfolder)
    {
        ok = folder.RunScript("frame_ms " + std::to_string(SCENARIO_FRAME_MS) + "\n" + script,
                              std::filesystem::path(VARNHOLD_BINARY_DIR) / "run", out.string());
    }

    DecodedImage Shot(const std::string& name) const
    {
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(ScenarioFolder::ReadShot(out / (name + ".png"), &image, &error)) << name << ": " << error;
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

// The same script run twice, the first time with `key` held from frame
// `down` to `up`: the difference of the two mixes is what holding the key
// sounds.
struct HeldKeyRuns {
    HeldKeyRuns(const std::string& script, int key, int down, int up)
        : held(script + "key_down " + std::to_string(down) + " " + std::to_string(key) + "\nkey_up " +
               std::to_string(up) + " " + std::to_string(key) + "\n"),
          quiet(script),
          down_(down)
    {
    }

    // Both runs ended well with `frames` frames of sound, alike until the
    // key went down; reads the two mixes.
    void ExpectAlikeUntilTheKey(int frames)
    {
        ASSERT_TRUE(held.ok && quiet.ok);
        heldMix = held.Sound();
        quietMix = quiet.Sound();
        ASSERT_EQ(heldMix.size(), static_cast<size_t>(frames * SCENARIO_SAMPLES_PER_FRAME));
        ASSERT_EQ(heldMix.size(), quietMix.size());
        EXPECT_EQ(DifferenceRms(heldMix, quietMix, 0, down_), 0.0);
    }
    double Difference(int firstFrame, int lastFrame) const
    {
        return DifferenceRms(heldMix, quietMix, firstFrame, lastFrame);
    }
    // The key's sound is loud over the frames `held` and has fallen by
    // `leastDb` to `mostDb` over the frames `fading` (each [first, last)).
    void ExpectLoudThenFallen(std::pair<int, int> held, std::pair<int, int> fading, double leastDb, double mostDb) const
    {
        const double loud = Difference(held.first, held.second), fallen = Difference(fading.first, fading.second);
        EXPECT_GT(loud, 1000.0);
        EXPECT_LT(fallen, loud / std::pow(10.0, leastDb / 20));
        EXPECT_GT(fallen, loud / std::pow(10.0, mostDb / 20));
    }

    ScenarioRun held, quiet;
    std::vector<int16_t> heldMix, quietMix;

private:
    int down_;
};

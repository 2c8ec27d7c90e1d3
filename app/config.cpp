/*
 * Loads, sanitises and saves the 40-byte settings record as a raw byte image. ReadConfigFile
 * starts from an all-zero record and takes the file's bytes only when a full record was read. When
 * the marker is not exactly 1.0 it replaces the four slider values and the window flag with
 * defaults, and it always passes the result through ClampConfigToDialogRanges. WriteConfigFile
 * stores the record unchanged.
 */
#include "app/config.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

ConfigRecord ClampConfigToDialogRanges(ConfigRecord config)
{
    config.gammaLevel = std::clamp(config.gammaLevel, kGammaLevelMin, kGammaLevelMax);
    config.drawDistance = std::clamp(config.drawDistance, MIN_DRAW_DISTANCE_SETTING, MAX_DRAW_DISTANCE);
    config.smokeParticles = std::clamp(config.smokeParticles, kSmokeParticlesMin, kSmokeParticlesMax);
    config.vapourParticles = std::clamp(config.vapourParticles, kVapourParticlesMin, kVapourParticlesMax);
    // Any other value, for example 2 or -1, becomes 1, so the program starts in a window.
    if (config.windowed != 0 && config.windowed != 1) config.windowed = 1;
    // The antialiasing list offers none (0) and 2 to 16 samples.
    if (config.multiSampleType == 1 || config.multiSampleType < 0 || config.multiSampleType > kMultiSampleMax)
        config.multiSampleType = 0;
    return config;
}

ConfigRecord ReadConfigFile(const char* path)
{
    ConfigRecord config;
    std::memset(&config, 0, sizeof config);
    if (FILE* file = std::fopen(path, "rb")) {
        unsigned char bytes[sizeof(ConfigRecord)];
        size_t got = std::fread(bytes, 1, sizeof bytes, file);
        std::fclose(file);
        // A short record is not a record: its fields would be half-read.
        if (got == sizeof bytes) std::memcpy(&config, bytes, sizeof config);
    }
    if (config.marker != kConfigMarker) {
        config.gammaLevel = kDefaultGammaLevel;
        config.drawDistance = kDefaultDrawDistance;
        config.smokeParticles = kDefaultSmokeParticles;
        config.vapourParticles = kDefaultVapourParticles;
        config.windowed = 1;
    }
    // Clamping runs on defaults and read values alike; the defaults already lie inside the ranges,
    // and a zeroed multisample type stays 0.
    return ClampConfigToDialogRanges(config);
}

void WriteConfigFile(const char* path, const ConfigRecord& config)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::fwrite(&config, sizeof config, 1, file);
    std::fclose(file);
}

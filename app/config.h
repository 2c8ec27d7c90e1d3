// The settings record: 40 bytes, stored byte for byte as the file "Config"
// in the working directory.  Read once at start-up; written only by the OK
// button of the configuration dialog.
#pragma once

#include <cstdint>

#include "core/draw_distance.h"
#include "platform/win32.h"

struct ConfigRecord {
    float marker;            // 1.0 when the record is valid
    int32_t windowed;        // 1 start in a window, 0 switch to full screen after start
    uint32_t modeWidth;      // full-screen width, pixels
    uint32_t modeHeight;     // full-screen height, pixels
    int32_t modeFormat;      // full-screen D3DFORMAT
    int32_t multiSampleType; // D3DMULTISAMPLE_TYPE: 0 none, 2 to 16
    int32_t gammaLevel;      // -500..500; full-screen gamma is 4^(gammaLevel / 500)
    int32_t drawDistance;    // sections drawn on each side of the camera, 55..110
    int32_t smokeParticles;  // smoke particles per emitter, 100..500
    int32_t vapourParticles; // vapour particles per emitter, 20..100
};
static_assert(sizeof(ConfigRecord) == 40, "the Config file is the raw 40-byte record");

constexpr const char* kConfigFileName = "Config";
constexpr float kConfigMarker = 1.0f;

// The dialog's slider ranges, which are also the only values the rest of
// the program is sized for (camera window, particle rings).  The draw
// distance's range, with the window's own, is in core/draw_distance.h.
constexpr int32_t kGammaLevelMin = -500, kGammaLevelMax = 500;
// The gamma factor of a level is 4^(gammaLevel / 500): the full-screen ramp
// and the dialog's label show the same factor.
constexpr float kGammaBase = 4.0f;
constexpr float kGammaLevelScale = 500.0f;
constexpr int32_t kSmokeParticlesMin = 100, kSmokeParticlesMax = 500;
constexpr int32_t kVapourParticlesMin = 20, kVapourParticlesMax = 100;
constexpr int32_t kMultiSampleMax = 16;

// Values taken when the record is missing or its marker is not 1.0.
constexpr int32_t kDefaultGammaLevel = 0;
constexpr int32_t kDefaultDrawDistance = 77;
constexpr int32_t kDefaultSmokeParticles = 200;
constexpr int32_t kDefaultVapourParticles = 40;

// Reads the record from `path`.  A missing or short file, or a marker other
// than exactly 1.0, gives the defaults above (window, gamma 0, draw distance
// 77, 200 smoke and 40 vapour particles) with the mode fields as read (zero
// without a file).  A valid record's values outside the dialog's ranges are
// clamped into them, so that no later table sized for those ranges is
// overrun; a `windowed` other than 0 or 1 and an impossible multisample
// type take the defaults (window, none).
ConfigRecord ReadConfigFile(const char* path);
// Writes the 40 bytes; a file that cannot be opened is silently skipped.
void WriteConfigFile(const char* path, const ConfigRecord& config);
// The clamping rule of ReadConfigFile for a record whose marker is valid.
ConfigRecord ClampConfigToDialogRanges(ConfigRecord config);

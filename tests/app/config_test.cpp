/*
 * Checks the 40-byte config record: its field offsets, its file round trip, the defaults given for
 * a missing, short or unmarked file, and the clamping ReadConfigFile applies to settings it reads
 * back. Files are written either with WriteConfigFile or as raw bytes through WriteBytes, then
 * read with ReadConfigFile, so both the layout and the checks on reading are exercised.
 * ValidRecord supplies one in-range record, which each test starts from and alters.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/config.h"

namespace {

// gtest's TempDir ends with a separator, so the name is appended directly; each test uses its own
// file name.
std::string TempPath(const char* name) { return std::string(testing::TempDir()) + name; }

// Writes raw bytes so a cut-off file can be made; the ASSERT returns only from this helper, not
// from the calling test.
void WriteBytes(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Every setting lies inside the ranges ReadConfigFile clamps to, and the marker is 1.0, so the
// record reads back unchanged.
ConfigRecord ValidRecord()
{
    ConfigRecord c{};
    c.marker = 1.0f;
    c.windowed = 0;
    c.modeWidth = 800;
    c.modeHeight = 600;
    c.modeFormat = 22;
    c.multiSampleType = 4;
    c.gammaLevel = -104;
    c.drawDistance = 99;
    c.smokeParticles = 300;
    c.vapourParticles = 60;
    return c;
}

}  // namespace

TEST(ConfigRecord, ByteLayout)
{
    // Ten 4-byte fields with no padding, so the file bytes are exactly the struct bytes.
    EXPECT_EQ(sizeof(ConfigRecord), 40u);
    EXPECT_EQ(offsetof(ConfigRecord, marker), 0u);
    EXPECT_EQ(offsetof(ConfigRecord, windowed), 4u);
    EXPECT_EQ(offsetof(ConfigRecord, modeWidth), 8u);
    EXPECT_EQ(offsetof(ConfigRecord, modeHeight), 12u);
    EXPECT_EQ(offsetof(ConfigRecord, modeFormat), 16u);
    EXPECT_EQ(offsetof(ConfigRecord, multiSampleType), 20u);
    EXPECT_EQ(offsetof(ConfigRecord, gammaLevel), 24u);
    EXPECT_EQ(offsetof(ConfigRecord, drawDistance), 28u);
    EXPECT_EQ(offsetof(ConfigRecord, smokeParticles), 32u);
    EXPECT_EQ(offsetof(ConfigRecord, vapourParticles), 36u);
}

TEST(ReadConfigFile, MissingFileGivesDefaults)
{
    // With no file, the mode fields and the marker are zero and the settings take their defaults.
    const ConfigRecord c = ReadConfigFile(TempPath("no-such-config").c_str());
    EXPECT_EQ(c.windowed, 1);
    EXPECT_EQ(c.gammaLevel, 0);
    EXPECT_EQ(c.drawDistance, 77);
    EXPECT_EQ(c.smokeParticles, 200);
    EXPECT_EQ(c.vapourParticles, 40);
    EXPECT_EQ(c.modeWidth, 0u);
    EXPECT_EQ(c.modeHeight, 0u);
    EXPECT_EQ(c.modeFormat, 0);
    EXPECT_EQ(c.marker, 0.0f);
}

TEST(ReadConfigFile, ValidRecordRoundTripsByteForByte)
{
    const std::string path = TempPath("config-roundtrip");
    const ConfigRecord written = ValidRecord();
    WriteConfigFile(path.c_str(), written);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[64];
    // Up to 64 bytes are read, so a file longer than the record would show up as a size other than
    // 40.
    const size_t size = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    ASSERT_EQ(size, 40u);
    const unsigned char head[12] = {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x20, 0x03, 0, 0};  // 1.0f, 0, 800
    EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
    const ConfigRecord read = ReadConfigFile(path.c_str());
    // The whole struct is compared, so no field may change on the way through the file.
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
}

TEST(ReadConfigFile, InvalidMarkerKeepsModeFieldsTakesDefaults)
{
    const std::string path = TempPath("config-badmarker");
    ConfigRecord c = ValidRecord();
    // A marker of 1.5 makes the record count as unmarked.
    c.marker = 1.5f;
    WriteConfigFile(path.c_str(), c);
    const ConfigRecord read = ReadConfigFile(path.c_str());
    EXPECT_EQ(read.windowed, 1);
    EXPECT_EQ(read.gammaLevel, 0);
    EXPECT_EQ(read.drawDistance, 77);
    EXPECT_EQ(read.smokeParticles, 200);
    EXPECT_EQ(read.vapourParticles, 40);
    EXPECT_EQ(read.modeWidth, 800u);
    EXPECT_EQ(read.modeHeight, 600u);
    EXPECT_EQ(read.modeFormat, 22);
    // The mode fields and the multisample type are kept from the file; only the other settings
    // fall back to defaults.
    EXPECT_EQ(read.multiSampleType, 4);
}

TEST(ReadConfigFile, ShortFileIsNoRecord)
{
    const std::string path = TempPath("config-short");
    const ConfigRecord c = ValidRecord();
    // 30 bytes end two bytes into drawDistance, which starts at offset 28.
    WriteBytes(path, &c, 30);  // marker 1.0 but cut inside drawDistance
    const ConfigRecord read = ReadConfigFile(path.c_str());
    EXPECT_EQ(read.drawDistance, 77);
    EXPECT_EQ(read.windowed, 1);
    // modeWidth 0 shows that the whole record was dropped, unlike the bad-marker case, which keeps
    // 800.
    EXPECT_EQ(read.modeWidth, 0u);
}

TEST(ReadConfigFile, ValuesOutsideTheDialogRangesAreClamped)
{
    struct Case {
        int32_t gamma, distance, smoke, vapour, windowed, multiSample;
        int32_t expGamma, expDistance, expSmoke, expVapour, expWindowed, expMultiSample;
    };
    // The rows show the clamps: gamma -500 to 500, distance 55 to 110, smoke 100 to 500, vapour 20
    // to 100. A windowed flag other than 0 or 1 becomes 1. Multisample types 1 and 17 become 0,
    // while 0, 4 and 16 are kept.
    const Case cases[] = {
        {900, 5000, 100000, 1000, 0, 16, 500, 110, 500, 100, 0, 16},
        {-900, -3, -1, 0, 1, 0, -500, 55, 100, 20, 1, 0},
        {500, 110, 500, 100, 7, 1, 500, 110, 500, 100, 1, 0},   // edges kept; bad flag and type
        {-500, 55, 100, 20, -1, 17, -500, 55, 100, 20, 1, 0},
    };
    const std::string path = TempPath("config-clamp");
    for (const Case& k : cases) {
        ConfigRecord c = ValidRecord();
        c.gammaLevel = k.gamma;
        c.drawDistance = k.distance;
        c.smokeParticles = k.smoke;
        c.vapourParticles = k.vapour;
        c.windowed = k.windowed;
        c.multiSampleType = k.multiSample;
        // The same path is rewritten for each case, so each read sees only that case's record.
        WriteConfigFile(path.c_str(), c);
        const ConfigRecord r = ReadConfigFile(path.c_str());
        EXPECT_EQ(r.gammaLevel, k.expGamma);
        EXPECT_EQ(r.drawDistance, k.expDistance);
        EXPECT_EQ(r.smokeParticles, k.expSmoke);
        EXPECT_EQ(r.vapourParticles, k.expVapour);
        EXPECT_EQ(r.windowed, k.expWindowed);
        EXPECT_EQ(r.multiSampleType, k.expMultiSample);
        EXPECT_EQ(r.modeWidth, 800u);  // mode fields as read
    }
}

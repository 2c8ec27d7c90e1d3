/*
 * Checks how each train's per-frame sound requests become calls on that train's eight DirectSound
 * buffers, and how a train's listening mode is chosen. MixRecorder is a fake buffer that writes
 * every Stop, SetVolume and SetFrequency call into one log shared by the whole MixRig, prefixing
 * each line with the train digit and the row name. Each test resets the requests, makes
 * RequestSound calls, passes the rig's buffer table to ApplyTrainSoundChannels, and then reads the
 * exact order of the logged calls.
 */
#include "app/sound_mix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_records.h"
#include "trains/vehicle_state.h"

namespace {
// Records SetVolume and SetFrequency calls into one shared log.
class MixRecorder : public IDirectSoundBuffer8 {
public:
    // The name that MixRig builds (train digit, a space, row name) prefixes every log line, and
    // the log is shared by all recorders.
    MixRecorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetFormat(const WAVEFORMATEX*) override { return DS_OK; }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DS_OK; }
    HRESULT Stop() override
    {
        log->push_back(name + " stop");
        return DS_OK;
    }
    HRESULT SetVolume(LONG v) override
    {
        log->push_back(name + " volume " + std::to_string(v));
        return DS_OK;
    }
    HRESULT GetVolume(LONG*) override { return DS_OK; }
    HRESULT SetFrequency(DWORD f) override
    {
        log->push_back(name + " frequency " + std::to_string(f));
        return DS_OK;
    }
    HRESULT GetFrequency(DWORD*) override { return DS_OK; }
    HRESULT SetCurrentPosition(DWORD) override { return DS_OK; }
    HRESULT GetStatus(DWORD*) override { return DS_OK; }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDPARAM; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DS_OK; }

private:
    std::vector<std::string>* log;
    std::string name;
};

// Listed in the order of the buffer table's first index, so kindNames[k] labels buffers[k][t].
const char* const kindNames[SOUND_ROW_COUNT] = {"noise", "steam", "coach", "brake1",
                                                "brake2", "diesel1", "diesel2", "diesel3"};

struct MixRig {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<MixRecorder>> recorders;
    // The table is indexed by row first, then by train, as ApplyTrainSoundChannels takes it. Each
    // entry points into recorders, which owns the fakes for as long as the rig exists.
    IDirectSoundBuffer8* buffers[SOUND_ROW_COUNT][TRAIN_COUNT]{};
    MixRig()
    {
        for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
            for (int32_t k = 0; k < SOUND_ROW_COUNT; ++k) {
                recorders.push_back(std::make_unique<MixRecorder>(&log, std::to_string(t) + " " + kindNames[k]));
                buffers[k][t] = recorders.back().get();
            }
        }
    }
    // The log entries of one train, in order.
    std::vector<std::string> TrainLog(int32_t t) const
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line[0] == '0' + t) out.push_back(line.substr(2));
        return out;
    }
};
}  // namespace

TEST(ApplyTrainSoundChannels, RowsAndOrderPerBuffer)
{
    ClearTrainSoundChannels();  // the first frame: no pitch carried over from other tests
    ResetTrainSoundChannels();
    // A steam locomotive and two coaches of train 1: the loudest coach wins.
    RequestSound(1, SOUND_STEAM, -300);
    RequestSound(1, SOUND_NOISE, -900);
    RequestSound(1, PITCH_STEAM, 15000);
    RequestSound(1, SOUND_COACH, -2500);
    // Of the three coach volumes, -2500, -1200 and -4000, the expected log keeps -1200, the one
    // nearest zero.
    RequestSound(1, SOUND_COACH, -1200);
    RequestSound(1, SOUND_COACH, -4000);
    RequestSound(1, PITCH_ROLLING, 18000);
    RequestSound(1, SOUND_DIESEL2, -50);
    RequestSound(1, PITCH_DIESEL2, 30000);
    MixRig rig;
    ApplyTrainSoundChannels(rig.buffers);
    // Each buffer gets its volume and then its frequency, with rows in kindNames order.
    // Unrequested rows get -10000. Noise and steam share PITCH_STEAM, coach and both brakes share
    // PITCH_ROLLING, and diesel1 and diesel3 stay at frequency 0 after the clear.
    const std::vector<std::string> expected = {
        "noise volume -900",     "noise frequency 15000",  "steam volume -300",     "steam frequency 15000",
        "coach volume -1200",    "coach frequency 18000",  "brake1 volume -10000",  "brake1 frequency 18000",
        "brake2 volume -10000",  "brake2 frequency 18000", "diesel1 volume -10000", "diesel1 frequency 0",
        "diesel2 volume -50",    "diesel2 frequency 30000", "diesel3 volume -10000", "diesel3 frequency 0",
    };
    EXPECT_EQ(rig.TrainLog(1), expected);
    // Trains in order, all eight buffers each, none stopped.
    ASSERT_EQ(rig.log.size(), 5u * 16u);
    // With 16 entries per train, i / 16 is the train whose digit must lead entry i. The exact
    // count of 80 leaves no room for any stop line.
    for (size_t i = 0; i < rig.log.size(); ++i) EXPECT_EQ(rig.log[i][0], '0' + static_cast<int>(i / 16));
}

TEST(ApplyTrainSoundChannels, SilentOnceRequestsStopAndPitchCarriesOver)
{
    ResetTrainSoundChannels();
    RequestSound(0, SOUND_STEAM, -100);
    RequestSound(0, PITCH_STEAM, 24000);
    RequestSound(0, PITCH_ROLLING, 20000);
    {
        // This rig is destroyed at the end of the block, so only the second frame's calls are
        // read.
        MixRig rig;
        ApplyTrainSoundChannels(rig.buffers);
    }
    ResetTrainSoundChannels();  // next frame: nobody asks
    MixRig rig;
    ApplyTrainSoundChannels(rig.buffers);
    const std::vector<std::string> log = rig.TrainLog(0);
    // Index 2 is steam's volume, which comes after noise's volume and frequency. With no request
    // this frame, it drops to -10000.
    EXPECT_EQ(log[2], "steam volume -10000");
    EXPECT_EQ(log[3], "steam frequency 24000");  // the last pitch stays
    EXPECT_EQ(log[5], "coach frequency 22000");  // rolling pitch back to its default
}

TEST(ListenModeOf, OnlyTheSelectedTrainHearsTheView)
{
    // The view mode is returned only when the two train numbers match; any other pair gives
    // LISTEN_OTHER_TRAIN, whatever the view.
    EXPECT_EQ(ListenModeOf(2, 2, VIEW_TRACKSIDE), VIEW_TRACKSIDE);
    EXPECT_EQ(ListenModeOf(0, 2, VIEW_CAB), LISTEN_OTHER_TRAIN);
    EXPECT_EQ(ListenModeOf(1, 0, VIEW_CAB), LISTEN_OTHER_TRAIN);
}

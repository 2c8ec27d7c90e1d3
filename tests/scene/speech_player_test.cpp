// The spoken-word player on the loopback sound device, whose rendered mix
// is the clock: each simulated frame plays the queue once and then renders
// 1/50 s of sound.  Every word here is a square wave of its own level, so
// the mix tells which word sounds in each frame, and whether two overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/result_codes.h"
#include "core/speech.h"
#include "core/speech_buffers.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"

namespace {

constexpr int SAMPLE_RATE = 22050;          // Hz
constexpr int FRAME_SAMPLES = 441;          // one frame of 1/50 s
constexpr int WORD_FRAMES = 5;              // every test word lasts exactly five frames
constexpr int LEVEL_STEP = 180;             // word n plays at (n + 1) * LEVEL_STEP
constexpr int SILENT = -1;
constexpr int OVERLAP = -2;

void PutLE(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> SquareWave(int level, int samples)
{
    std::vector<unsigned char> w;
    const uint32_t dataBytes = 2 * samples;
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    PutLE(w, 36 + dataBytes, 4);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(w, 16, 4);
    PutLE(w, 1, 2);                // PCM
    PutLE(w, 1, 2);                // mono
    PutLE(w, SAMPLE_RATE, 4);
    PutLE(w, SAMPLE_RATE * 2, 4);
    PutLE(w, 2, 2);
    PutLE(w, 16, 2);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    PutLE(w, dataBytes, 4);
    for (int i = 0; i < samples; ++i) {
        PutLE(w, static_cast<uint16_t>(static_cast<int16_t>((i / 10) % 2 ? -level : level)), 2);
    }
    return w;
}

class SpeechPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int word = 0; word < SPOKEN_WORD_COUNT; ++word) {
            waves_.push_back(SquareWave((word + 1) * LEVEL_STEP, WORD_FRAMES * FRAME_SAMPLES));
        }
        InstallWords(-1);
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &sound_, nullptr), DS_OK);
        ASSERT_EQ(LoadSpeechWords(sound_), S_OK);
    }
    void TearDown() override
    {
        ReleaseSpeechWords();
        TakeQueuedWords();
        if (sound_ != nullptr) sound_->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        InstallProgramResources();
    }

    // Every word as a resource, except `leftOut`.
    void InstallWords(int leftOut)
    {
        entries_.clear();
        for (int word = 0; word < SPOKEN_WORD_COUNT; ++word) {
            if (word == leftOut) continue;
            entries_.push_back({"WAVE", spokenWordNames[word], waves_[word].data(), waves_[word].size()});
        }
        SetResourceTable(entries_.data(), entries_.size());
    }

    // One frame: the player's step, then 1/50 s of mix.  Returns the word
    // heard in that frame, SILENT, or OVERLAP when more than one voice
    // sounded.
    int Frame()
    {
        PlayQueuedWords();
        if (PlayingVoiceCount() > 1) return OVERLAP;
        std::vector<int16_t> mix;
        EXPECT_TRUE(RenderSoundMix(FRAME_SAMPLES, &mix));
        int peak = 0;
        for (int16_t s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
        if (peak < LEVEL_STEP / 2) return SILENT;
        return (peak + LEVEL_STEP / 2) / LEVEL_STEP - 1;
    }

    // The words heard over `frames` frames, one entry per run of frames.
    std::vector<int> Heard(int frames)
    {
        std::vector<int> words;
        int last = SILENT;
        for (int f = 0; f < frames; ++f) {
            const int word = Frame();
            EXPECT_NE(word, OVERLAP) << "frame " << f;
            if (word >= 0 && word != last) words.push_back(word);
            last = word;
        }
        return words;
    }

    IDirectSound8* sound_ = nullptr;
    std::vector<std::vector<unsigned char>> waves_;
    std::vector<ResourceEntry> entries_;
};

}  // namespace

TEST_F(SpeechPlayer, WordsFollowOneAnotherWithOneQuietFrameBetween)
{
    // One silent frame to move on past a finished word, then the next starts.
    const std::vector<int> words = {WORD_MINUS, WORD_ONE, WORD_POINT, WORD_FIVE};
    for (int w : words) SayWord(w);
    std::vector<int> frames;
    for (int f = 0; f < 4 * (WORD_FRAMES + 1) + 2; ++f) frames.push_back(Frame());
    std::vector<int> expected;
    for (int w : words) {
        expected.insert(expected.end(), WORD_FRAMES, w);
        expected.push_back(SILENT);
    }
    expected.insert(expected.end(), 2, SILENT);
    EXPECT_EQ(frames, expected);
}

TEST_F(SpeechPlayer, EmptyQueuePlaysNothing)
{
    EXPECT_EQ(Heard(3), std::vector<int>{});
    EXPECT_EQ(PlayingVoiceCount(), 0);
}

TEST_F(SpeechPlayer, SpeechOffKeepsOnlyTheStartedWord)
{
    struct Case {
        const char* when;
        int framesBefore;  // frames played before "speechoff" is queued
        std::vector<int> heard;
    };
    const Case cases[] = {
        {"nothing started yet", 0, {WORD_SPEECHOFF}},
        {"while the first word sounds", 2, {WORD_ONE, WORD_SPEECHOFF}},
        // The first word has just ended and the player has not yet moved on.
        {"in the frame after the first word ended", WORD_FRAMES, {WORD_ONE, WORD_SPEECHOFF}},
        {"after moving on to a word not yet started", WORD_FRAMES + 1, {WORD_ONE, WORD_SPEECHOFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        for (int w : {WORD_ONE, WORD_TWO, WORD_THREE}) SayWord(w);
        std::vector<int> heard;
        for (int f = 0; f < c.framesBefore; ++f) {
            const int word = Frame();
            if (word >= 0 && (heard.empty() || heard.back() != word)) heard.push_back(word);
        }
        SayWord(WORD_SPEECHOFF);
        for (int w : Heard(4 * (WORD_FRAMES + 1))) {
            if (heard.empty() || heard.back() != w) heard.push_back(w);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SpeechPlayer, FirstWordAfterARebuildIsSpoken)
{
    SayWord(WORD_ONE);
    Frame();  // "one" starts, then the device objects are rebuilt under it
    ReleaseSpeechWords();
    ASSERT_EQ(LoadSpeechWords(sound_), S_OK);
    SayWord(WORD_TWO);
    SayWord(WORD_THREE);
    EXPECT_EQ(Heard(3 * (WORD_FRAMES + 1)), (std::vector<int>{WORD_TWO, WORD_THREE}));
}

TEST_F(SpeechPlayer, RebuildDropsWordsQueuedBefore)
{
    SayWord(WORD_ONE);
    ReleaseSpeechWords();
    ASSERT_EQ(LoadSpeechWords(sound_), S_OK);
    EXPECT_EQ(Heard(WORD_FRAMES + 2), std::vector<int>{});
}

TEST(LoadSpeechWords, MissingWordFailsAndKeepsTheRestUntilRelease)
{
    std::vector<std::vector<unsigned char>> waves;
    std::vector<ResourceEntry> entries;
    waves.reserve(SPOKEN_WORD_COUNT);
    for (int word = 0; word < SPOKEN_WORD_COUNT; ++word) {
        waves.push_back(SquareWave(1000, FRAME_SAMPLES));
        if (word != WORD_IOM) entries.push_back({"WAVE", spokenWordNames[word], waves.back().data(), waves.back().size()});
    }
    SetResourceTable(entries.data(), entries.size());
    SelectSoundBackEnd(SoundBackEnd::Loopback);
    IDirectSound8* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), DS_OK);
    const HRESULT code = LoadSpeechWords(sound);
    EXPECT_EQ(code, E_FAIL);
    EXPECT_STREQ(ErrorMessageText(code), "Generic application error.");
    SayWord(WORD_ZERO);  // loaded before the missing word: still playable until the release
    PlayQueuedWords();
    EXPECT_EQ(PlayingVoiceCount(), 1);
    ReleaseSpeechWords();
    ReleaseSpeechWords();
    TakeQueuedWords();
    sound->Release();
    SelectSoundBackEnd(SoundBackEnd::Default);
    InstallProgramResources();
}

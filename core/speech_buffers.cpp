// The 69 word buffers and the one-word-at-a-time player.
#include "core/speech_buffers.h"

#include <cstdint>

#include "core/loaders.h"
#include "core/speech.h"

namespace {

constexpr int32_t SPEECH_WORD_SLOTS = 75;   // slots 69..74 stay empty
constexpr DWORD SPEECH_WORD_RATE = 22050;   // Hz, every word resource's own rate
constexpr LONG SPEECH_WORD_VOLUME = 0;      // hundredths of a decibel: full level

IDirectSoundBuffer8* speechWords[SPEECH_WORD_SLOTS];  // by word number

IDirectSoundBuffer8* WordBuffer(int32_t word)
{
    if (word < 0 || word >= SPEECH_WORD_SLOTS) return nullptr;  // not a word: nothing to play
    return speechWords[word];
}

// Exactly the playing status, no other flag; a failed query reads as not
// playing.
bool IsSounding(int32_t word)
{
    IDirectSoundBuffer8* buffer = WordBuffer(word);
    DWORD status = 0;
    if (buffer == nullptr || FAILED(buffer->GetStatus(&status))) return false;
    return status == DSBSTATUS_PLAYING;
}

}  // namespace

HRESULT LoadSpeechWords(IDirectSound8* directSound)
{
    // A word started before the rebuild is gone with its buffer; a set flag
    // would make the player skip the first word queued afterwards.
    SpeechQueue& queue = GetSpeechQueue();
    queue.readIndex = queue.writeIndex = 0;
    queue.started = false;
    for (int32_t word = 0; word < SPOKEN_WORD_COUNT; ++word) {
        speechWords[word] = LoadWaveBuffer(directSound, spokenWordNames[word]);
        if (speechWords[word] == nullptr) return E_FAIL;
    }
    for (int32_t word = 0; word < SPOKEN_WORD_COUNT; ++word) {
        speechWords[word]->SetFrequency(SPEECH_WORD_RATE);
        speechWords[word]->SetVolume(SPEECH_WORD_VOLUME);
    }
    return S_OK;
}

void ReleaseSpeechWords()
{
    for (IDirectSoundBuffer8*& buffer : speechWords) {
        if (buffer != nullptr) buffer->Release();
        buffer = nullptr;
    }
}

void PlayQueuedWords()
{
    SpeechQueue& queue = GetSpeechQueue();
    if (queue.readIndex == queue.writeIndex) return;
    const int32_t word = queue.words[queue.readIndex];
    if (IsSounding(word)) return;
    if (!queue.started) {
        queue.started = true;
        if (IDirectSoundBuffer8* buffer = WordBuffer(word)) buffer->Play(0, 0, 0);
        return;
    }
    // The started word has finished.
    queue.started = false;
    queue.readIndex = NextQueueIndex(queue.readIndex);
}

void CutSpeechQueue()
{
    // A started word is kept whether it still sounds or has just finished:
    // the player's next step passes over it, so the word queued after the
    // cut is the next one heard.  Dropping a finished word as well would
    // let that step pass over the new word instead.
    SpeechQueue& queue = GetSpeechQueue();
    const bool keepCurrent =
        queue.readIndex != queue.writeIndex && (queue.started || IsSounding(queue.words[queue.readIndex]));
    queue.writeIndex = keepCurrent ? NextQueueIndex(queue.readIndex) : queue.readIndex;
}

// The spoken read-out: 69 recorded words, queued by number on a ring of 256
// and played strictly one after another.  Whether anything is said at all is
// the callers' choice (the read-outs speak only while speech is on); the
// queue takes whatever it is given.
#pragma once

#include <cstdint>
#include <vector>

// Word numbers; word n is the wave resource of the n-th name.
enum SpokenWord : int32_t {
    WORD_ZERO = 0, // "zero" .. "nine" are 0 .. 9
    WORD_ONE, WORD_TWO, WORD_THREE, WORD_FOUR, WORD_FIVE, WORD_SIX, WORD_SEVEN, WORD_EIGHT, WORD_NINE,
    WORD_POINT = 10, WORD_SPEECHON, WORD_SPEECHOFF, WORD_REGULATOR, WORD_REVERSER,
    WORD_TRAINBRAKE, WORD_PERCENT, WORD_AUTO, WORD_MANUAL, WORD_DISTANCE,
    WORD_KILOMETERS = 20, WORD_VELOCITY, WORD_KPH, WORD_MINUS, WORD_BOILERPRESSURE,
    WORD_PSI, WORD_RELEASE, WORD_HOLD, WORD_APPLY, WORD_EMERGENCY,
    WORD_WATERLEVEL = 30, WORD_TRAINPIPE, WORD_CHAMBER, WORD_IOM, WORD_LSINJECTOR,
    WORD_RASSISTER, WORD_BLOWER, WORD_GSHAKER, WORD_STOKER, WORD_ESINJECTOR,
    WORD_SANDER = 40, WORD_DYNAMO, WORD_DRIFTER, WORD_EJECTOR, WORD_CCOCKS,
    WORD_LEFT, WORD_RIGHT, WORD_BACK, WORD_FRONT, WORD_FINECOAL,
    WORD_FDPOSITION = 50, WORD_LOCOBRAKE, WORD_TRAINNUMBER, WORD_UNITNUMBER, WORD_NO,
    WORD_CABVIEW, WORD_OUTSIDEVIEW, WORD_TRACKSIDEVIEW, WORD_THROTTLE, WORD_DYNAMICBRAKE,
    WORD_NOTCH = 60, WORD_DIRECTCURRENT, WORD_KILOPASCAL, WORD_SETUP, WORD_UP,
    WORD_DOWN, WORD_NEUTRAL, WORD_ON, WORD_OFF,
    SPOKEN_WORD_COUNT = 69,
};

// The wave resource name of each word, indexed by word number.
extern const char* const spokenWordNames[SPOKEN_WORD_COUNT];

constexpr int SPEECH_QUEUE_SIZE = 256;

// The ring of queued words.  Empty when both positions are equal, so it
// holds at most 255 words; a word that does not fit is dropped by itself.
// Written by SayWord; the playing side advances readIndex.
struct SpeechQueue {
    int32_t words[SPEECH_QUEUE_SIZE]; // word numbers
    int32_t readIndex;                // 0..255: the word being played or next to play
    int32_t writeIndex;               // 0..255: where the next word is written
    bool started;                     // the word at readIndex has been started (PlayQueuedWords)
};
SpeechQueue& GetSpeechQueue();

// The ring position after `index`.
inline int32_t NextQueueIndex(int32_t index) { return (index + 1) % SPEECH_QUEUE_SIZE; }

// Queues one word.  Word 12, "speechoff", first cuts the queue back to the
// word already started (CutSpeechQueue, core/speech_buffers.h), so it is
// the next word heard.
void SayWord(int32_t word);
// Queues the digits of an integer, up to four ("minus" first when negative;
// 12345 says "two", "three", "four", "five").  Says nothing for INT32_MIN.
void SpeakInteger(int32_t value);
// Queues the digits of a value, "point" and two decimals, not rounded (0.7f
// says "zero", "point", "six", "nine").  Says nothing for a value that is not
// finite or whose hundredfold leaves the 32-bit range.
void SpeakDecimal(float value);

// The words queued and not yet played, oldest first; empties the queue,
// the word in progress included.
// For tests and tools.
std::vector<int32_t> TakeQueuedWords();

// The queuing side of the spoken read-out: the word ring and the number
// speakers.  Numbers are spoken digit by digit, leading zeros never.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/speech.h"
#include "core/speech_buffers.h"

const char* const spokenWordNames[SPOKEN_WORD_COUNT] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "point", "speechon", "speechoff", "regulator", "reverser",
    "trainbrake", "percent", "auto", "manual", "distance",
    "kilometers", "velocity", "kph", "minus", "boilerpressure",
    "psi", "release", "hold", "apply", "emergency",
    "waterlevel", "trainpipe", "chamber", "iom", "lsinjector",
    "rassister", "blower", "gshaker", "stoker", "esinjector",
    "sander", "dynamo", "drifter", "ejector", "ccocks",
    "left", "right", "back", "front", "finecoal",
    "fdposition", "locobrake", "trainnumber", "unitnumber", "no",
    "cabview", "outsideview", "tracksideview", "throttle", "dynamicbrake",
    "notch", "directcurrent", "kilopascal", "setup", "up",
    "down", "neutral", "on", "off",
};

namespace {
SpeechQueue speechQueue;

void SayDigit(int64_t value)
{
    SayWord(static_cast<int32_t>(value % 10));
}
}  // namespace

SpeechQueue& GetSpeechQueue()
{
    return speechQueue;
}

void SayWord(int32_t word)
{
    if (word == WORD_SPEECHOFF) {
        CutSpeechQueue();
    }
    const int32_t next = NextQueueIndex(speechQueue.writeIndex);
    if (next == speechQueue.readIndex) {
        return; // full: a write would make the ring read as empty and lose every queued word
    }
    speechQueue.words[speechQueue.writeIndex] = word;
    speechQueue.writeIndex = next;
}

void SpeakInteger(int32_t value)
{
    if (value == std::numeric_limits<int32_t>::min()) {
        return; // no positive counterpart; never a speed, distance or percentage
    }
    if (value < 0) {
        SayWord(WORD_MINUS);
        value = -value;
    }
    if (value >= 1000) {
        SayDigit(value / 1000);
    }
    if (value >= 100) {
        SayDigit(value / 100);
    }
    if (value >= 10) {
        SayDigit(value / 10);
    }
    SayDigit(value);
}

void SpeakDecimal(float value)
{
    double x = value; // widened, as the digits are taken in double precision
    if (!std::isfinite(x) || std::fabs(x) * 100.0 > std::numeric_limits<int32_t>::max()) {
        return;
    }
    if (x < 0.0) {
        SayWord(WORD_MINUS);
        x = -x;
    }
    const auto truncated = [](double y) { return static_cast<int64_t>(static_cast<int32_t>(y)); };
    if (x >= 1000.0) {
        SayDigit(truncated(x / 1000.0));
    }
    if (x >= 100.0) {
        SayDigit(truncated(x / 100.0));
    }
    if (x >= 10.0) {
        SayDigit(truncated(x / 10.0));
    }
    SayDigit(truncated(x));
    SayWord(WORD_POINT);
    SayDigit(truncated(x * 10.0));
    SayDigit(truncated(x * 100.0));
}

std::vector<int32_t> TakeQueuedWords()
{
    std::vector<int32_t> words;
    for (int32_t i = speechQueue.readIndex; i != speechQueue.writeIndex; i = NextQueueIndex(i)) {
        words.push_back(speechQueue.words[i]);
    }
    speechQueue.readIndex = speechQueue.writeIndex;
    speechQueue.started = false;
    return words;
}

// The 69 spoken words of the read-out, spoken by espeak-ng at build time and
// brought to 16-bit mono 22,050 Hz with the leading and trailing silence
// trimmed.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/datagen/datagen.h"

namespace {

// Makes the read-out's spoken words at build time. Four worker threads run espeak-ng once per word
// into a temporary folder. Once all of them have joined, each wave is read back in word order,
// mixed to mono floats, resampled to kRate, trimmed and normalised by Tidy, and handed to AddWave.
// The threads share only an atomic counter that hands out word indices and a results vector in
// which each slot is written by one thread. The first failing word stops any later words being
// added; the temporary files are removed either way before that failure is rethrown.
struct Word {
    const char* resource; // the wave resource name the program asks for
    const char* spoken;   // what is said
};

// In the program's word order, 0 to 68.
const Word kWords[] = {
    {"zero", "zero"},
    {"one", "one"},
    {"two", "two"},
    {"three", "three"},
    {"four", "four"},
    {"five", "five"},
    {"six", "six"},
    {"seven", "seven"},
    {"eight", "eight"},
    {"nine", "nine"},
    {"point", "point"},
    {"speechon", "speech on"},
    {"speechoff", "speech off"},
    {"regulator", "regulator"},
    {"reverser", "reverser"},
    {"trainbrake", "train brake"},
    {"percent", "percent"},
    {"auto", "auto"},
    {"manual", "manual"},
    {"distance", "distance"},
    {"kilometers", "kilometres"},
    {"velocity", "velocity"},
    {"kph", "K P H"},
    {"minus", "minus"},
    {"boilerpressure", "boiler pressure"},
    {"psi", "P S I"},
    {"release", "release"},
    {"hold", "hold"},
    {"apply", "apply"},
    {"emergency", "emergency"},
    {"waterlevel", "water level"},
    {"trainpipe", "train pipe"},
    {"chamber", "chamber"},
    {"iom", "inches of mercury"},
    {"lsinjector", "live steam injector"},
    {"rassister", "R assister"},
    {"blower", "blower"},
    {"gshaker", "grate shaker"},
    {"stoker", "stoker"},
    {"esinjector", "exhaust steam injector"},
    {"sander", "sander"},
    {"dynamo", "dynamo"},
    {"drifter", "drifter"},
    {"ejector", "ejector"},
    {"ccocks", "cylinder cocks"},
    {"left", "left"},
    {"right", "right"},
    {"back", "back"},
    {"front", "front"},
    {"finecoal", "fine coal"},
    {"fdposition", "fire door position"},
    {"locobrake", "loco brake"},
    {"trainnumber", "train number"},
    {"unitnumber", "unit number"},
    {"no", "no"},
    {"cabview", "cab view"},
    {"outsideview", "outside view"},
    {"tracksideview", "trackside view"},
    {"throttle", "throttle"},
    {"dynamicbrake", "dynamic brake"},
    {"notch", "notch"},
    {"directcurrent", "direct current"},
    {"kilopascal", "kilopascal"},
    {"setup", "set up"},
    {"up", "up"},
    {"down", "down"},
    {"neutral", "neutral"},
    {"on", "on"},
    {"off", "off"},
};
// Adding or removing a table entry without changing this count fails the build.
static_assert(sizeof kWords / sizeof kWords[0] == 69, "the read-out has 69 words");

// Every word is resampled to and stored at this rate, and Tidy's 15 ms margin and 5 ms fade are
// counted in samples of it.
const int kRate = 22050; // Hz

// The top byte is widened to uint32_t before its shift so the shift into bit 31 is done unsigned;
// bytes 0x44,0xAC,0,0 give 44100.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads a 16-bit PCM wave file image into mono samples and its rate.
std::vector<float> ReadPcmWave(const std::vector<uint8_t>& file, int* rate, const std::string& what)
{
    // The 12-byte header is "RIFF", a size and "WAVE", so the chunk walk starts at offset 12.
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(what + ": not a RIFF WAVE file");
    int channels = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Each chunk is a 4-byte id and a 4-byte little-endian size followed by its body, so a chunk
    // header needs 8 bytes left in the file.
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = Le32(file.data() + at + 4);
        size_t body = at + 8;
        // The declared size is clamped to the bytes actually present, so a truncated or overstated
        // chunk never reads past the buffer.
        size_t avail = std::min<size_t>(size, file.size() - body);
        // Within the fmt body, channels sit at +2, the sample rate at +4 and bits per sample at
        // +14; the format tag at +0 is not checked.
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0 && avail >= 16) {
            channels = Le16(file.data() + body + 2);
            *rate = int(Le32(file.data() + body + 4));
            bits = Le16(file.data() + body + 14);
        } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
            data = file.data() + body;
            dataSize = avail; // espeak may leave the size open when streaming
        }
        // Bodies are padded to an even length: a 5-byte chunk moves the next header to body + 6.
        at = body + size + (size & 1);
        // A declared size larger than the whole file, as a streamed file can leave, ends the walk,
        // keeping whatever data chunk was already found.
        if (size > file.size()) break;
    }
    // The rate is not checked here; a missing fmt chunk leaves channels at 0 and fails this test.
    if (!data || channels < 1 || bits != 16)
        throw std::runtime_error(what + ": expected 16-bit PCM with a data chunk");
    // A trailing partial frame is dropped: 10 data bytes in stereo give 2 frames.
    size_t frames = dataSize / (2 * size_t(channels));
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        // Each sample is taken as signed and scaled by 1/32768 into -1..just under 1, then the
        // channels are averaged.
        for (int c = 0; c < channels; ++c) sum += int16_t(Le16(data + 2 * (i * channels + c))) / 32768.0f;
        out[i] = sum / channels;
    }
    return out;
}

// Output length is in.size() * to / from, truncated. Output i reads input position i * from / to
// and interpolates linearly between its two neighbours, clamped at the last sample. For 44100 to
// 22050, 100 samples give 50, with out[i] = in[2i].
std::vector<float> ResampleLinear(const std::vector<float>& in, int from, int to)
{
    // Returning early on empty input also keeps in.size() - 1 below from wrapping.
    if (from == to || in.empty()) return in;
    size_t n = size_t(double(in.size()) * to / from);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double pos = double(i) * from / to;
        size_t k = size_t(pos);
        double f = pos - k;
        float a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = float(a + (b - a) * f);
    }
    return out;
}

// Keeps the spoken part with 15 ms of margin, a short fade at both ends, and
// brings the peak to 90 % of full scale.
std::vector<int16_t> Tidy(std::vector<float> s)
{
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // Normalisation below divides by the peak, so an all-zero recording is refused.
    if (peak <= 0) throw std::runtime_error("espeak-ng produced silence");
    // Samples under 2 % of the peak at either end count as silence.
    float gate = peak * 0.02f;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::fabs(s[first]) < gate) ++first;
    while (last > first && std::fabs(s[last - 1]) < gate) --last;
    // Integer arithmetic gives 22050 * 15 / 1000 = 330 samples; the margin is clamped at both ends
    // of the recording.
    size_t margin = kRate * 15 / 1000;
    first = first > margin ? first - margin : 0;
    last = std::min(s.size(), last + margin);
    std::vector<float> word(s.begin() + first, s.begin() + last);
    // 5 ms is 110 samples, or half the word if that is shorter, so the two ramps never cross. Gain
    // runs from 0 at the edge to (fade - 1) / fade.
    size_t fade = std::min<size_t>(kRate * 5 / 1000, word.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        word[i] *= float(i) / fade;
        word[word.size() - 1 - i] *= float(i) / fade;
    }
    std::vector<int16_t> out(word.size());
    // The peak maps to about 29490. Every sample is at most the peak, and the fade only lowers
    // values, so nothing overflows int16_t.
    for (size_t i = 0; i < word.size(); ++i) out[i] = int16_t(std::lround(word[i] / peak * 0.9f * 32767.0f));
    return out;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

void MakeSpokenWords(DataSet& set)
{
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable array; dir points
    // into it.
    char dirTemplate[] = "/tmp/varnhold_words_XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) throw std::runtime_error("cannot make a temporary folder for the spoken words");
    const size_t count = sizeof kWords / sizeof kWords[0];
    // -1 marks a word not yet run; any nonzero status counts as a failure.
    std::vector<int> results(count, -1);
    std::atomic<size_t> next{0};
    auto speak = [&] {
        // next++ is atomic, so each index goes to exactly one thread. Joining before the results
        // are read makes every slot's write visible.
        for (size_t i; (i = next++) < count;) {
            // English voice at 150 words per minute, with -w writing the wave file. The path and
            // text are single-quoted, so a table entry must not contain a single quote.
            std::string cmd = std::string("espeak-ng -v en -s 150 -w '") + dir + "/" + kWords[i].resource +
                              ".wav' '" + kWords[i].spoken + "' >/dev/null 2>&1";
            results[i] = std::system(cmd.c_str());
        }
    };
    std::vector<std::thread> workers;
    // The thread count is fixed at four whatever the machine offers.
    for (int t = 0; t < 4; ++t) workers.emplace_back(speak);
    for (std::thread& t : workers) t.join();

    std::string failure;
    // Words before the first failure have already been added to set.
    for (size_t i = 0; i < count && failure.empty(); ++i) {
        std::string path = std::string(dir) + "/" + kWords[i].resource + ".wav";
        try {
            if (results[i] != 0) throw std::runtime_error("espeak-ng failed (is it installed?)");
            int rate = 0;
            std::vector<float> samples = ReadPcmWave(ReadFile(path), &rate, path);
            // Resampling comes first because Tidy's margin and fade are counted in kRate samples.
            AddWave(set, kWords[i].resource, Tidy(ResampleLinear(samples, rate, kRate)), kRate);
        } catch (const std::exception& e) {
            failure = std::string("spoken word \"") + kWords[i].resource + "\": " + e.what();
        }
    }
    // Every expected file is removed, whether or not it was made, so that rmdir finds the folder
    // empty.
    for (size_t i = 0; i < count; ++i) std::remove((std::string(dir) + "/" + kWords[i].resource + ".wav").c_str());
    rmdir(dir);
    if (!failure.empty()) throw std::runtime_error(failure);
}

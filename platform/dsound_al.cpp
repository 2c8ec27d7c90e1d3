// Sound on OpenAL Soft.  One AL device and context per sound object; each
// sound buffer keeps its samples in an AL buffer shared with every other
// sound buffer made from the same samples, and holds an AL source (a voice)
// only while it plays.  The program makes about 900 buffers but plays a few
// dozen at once, and the library gives 256 sources.
//
// Three kinds of device:
//   Output   - the system's default output, mixed at 22,050 Hz;
//   Loopback - rendered only by RenderSoundMix (tests), mono or stereo;
//   Silent   - a loopback device rendered into nothing, in step with the
//              clock, so that one-shots end and voices come back when there
//              is no sound card.
#include "platform/dsound.h"
#include "platform/dsound_loopback.h"
#include "platform/test_hooks.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr ALCint kMixRate = 22050;              // Hz: the output the primary buffer asks for
constexpr DWORD kMaxBufferBytes = 0x0FFFFFFF;   // largest secondary buffer accepted
constexpr uint64_t kMaxCatchUpFrames = 2 * kMixRate; // silent device: at most 2 s mixed per call
constexpr int kRenderChunkFrames = 4096;        // silent device: frames per render call
constexpr float kSampleScale = 32768.0f;        // float mix -> 16-bit, as the library converts

enum class DeviceKind { Output, Loopback, Silent };

// Samples in one AL buffer, shared by every sound buffer whose format and
// bytes are identical.
struct SharedSamples {
    ALuint name;                // AL buffer
    int users;                  // sound buffers holding it
    size_t hash;                // of format and bytes
    WORD channels;              // 1 or 2
    WORD bits;                  // 8 or 16
    DWORD rate;                 // Hz
    std::vector<uint8_t> bytes; // as the wave holds them
    bool sent = false;          // the AL buffer holds them
};

class SoundBuffer;
class PrimaryBuffer;

struct SoundDevice {
    DeviceKind kind = DeviceKind::Output;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int outputChannels = 2;           // 1 for mono loopback and silent devices
    bool directChannels = false;      // mono samples go straight to both speakers
    LPALCRENDERSAMPLESSOFT render = nullptr; // loopback and silent devices
    std::vector<ALuint> freeSources;  // made but not attached
    bool sourceLimitReached = false;  // the library refused another source
    std::vector<SoundBuffer*> voices; // buffers attached to a source
    std::unordered_multimap<size_t, SharedSamples*> samples;
    PrimaryBuffer* primary = nullptr; // at most one per device
    std::chrono::steady_clock::time_point clockStart; // silent device
    uint64_t renderedFrames = 0;                      // silent device
    std::vector<float> scratch;                       // silent device

    ~SoundDevice();
};

struct SoundState {
    SoundBackEnd backEnd = SoundBackEnd::Default;
    int loopbackChannels = 1;
    ALCcontext* current = nullptr;  // the context made current last
    SoundDevice* newest = nullptr;  // the device PlayingVoiceCount reports on
    SoundDevice* loopback = nullptr; // the device RenderSoundMix renders
};
SoundState sound;

void AdvanceSilentClock(SoundDevice& d);

// Every AL call goes to the current context; make this device's current.
void Use(SoundDevice& d)
{
    if (sound.current != d.context) {
        alcMakeContextCurrent(d.context);
        sound.current = d.context;
    }
    if (d.kind == DeviceKind::Silent) AdvanceSilentClock(d);
}

void AdvanceSilentClock(SoundDevice& d)
{
    using namespace std::chrono;
    const uint64_t us = duration_cast<microseconds>(steady_clock::now() - d.clockStart).count();
    const uint64_t due = us * kMixRate / 1000000;
    if (due <= d.renderedFrames) return;
    // After a long stall (a modal dialog, a debugger) time skips ahead
    // rather than mixing the whole gap at once.
    uint64_t owed = std::min(due - d.renderedFrames, kMaxCatchUpFrames);
    d.scratch.resize(kRenderChunkFrames * d.outputChannels);
    while (owed > 0) {
        const int n = static_cast<int>(std::min<uint64_t>(owed, kRenderChunkFrames));
        d.render(d.device, d.scratch.data(), n);
        owed -= n;
    }
    d.renderedFrames = due;
}

float GainOf(LONG volume)
{
    // Hundredths of a decibel: -600 is half amplitude, -10000 silence.
    if (volume <= DSBVOLUME_MIN) return 0.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

bool ValidPcmFormat(const WAVEFORMATEX* f)
{
    if (f == nullptr || f->wFormatTag != WAVE_FORMAT_PCM) return false;
    if (f->nChannels != 1 && f->nChannels != 2) return false;
    if (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) return false;
    if (f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX) return false;
    return f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

size_t HashSamples(const WAVEFORMATEX& f, const std::vector<uint8_t>& bytes)
{
    // FNV-1a over the format and the bytes, eight bytes a step: sounds run
    // to megabytes.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(f.nChannels);
    mix(f.wBitsPerSample);
    mix(f.nSamplesPerSec);
    const size_t words = bytes.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + 8 * i, 8);
        mix(word);
    }
    for (size_t i = 8 * words; i < bytes.size(); ++i) mix(bytes[i]);
    return static_cast<size_t>(h);
}

// The samples as 16-bit frames of the channel count the device plays: mono
// output gets mono frames (stereo averaged); other outputs get stereo
// frames (mono doubled), sent to the speakers directly, so that a mono
// sound is at full level on both sides as it is on a mono mix.
std::vector<int16_t> ToMixFrames(const SoundDevice& d, const WAVEFORMATEX& f, const std::vector<uint8_t>& bytes,
                                 int* channelsOut)
{
    const size_t count = bytes.size() / (f.wBitsPerSample / 8);
    std::vector<int16_t> in(count);
    if (f.wBitsPerSample == 8) {
        for (size_t i = 0; i < count; ++i) in[i] = static_cast<int16_t>((bytes[i] - 128) * 256);
    } else {
        std::memcpy(in.data(), bytes.data(), count * 2);
    }
    const int channels = d.outputChannels == 1 ? 1 : (d.directChannels ? 2 : f.nChannels);
    *channelsOut = channels;
    if (channels == f.nChannels) return in;
    const size_t frames = count / f.nChannels;
    std::vector<int16_t> out(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        if (channels == 1) {
            out[i] = static_cast<int16_t>((in[2 * i] + in[2 * i + 1]) / 2);
        } else {
            out[2 * i] = out[2 * i + 1] = in[i];
        }
    }
    return out;
}

// Gives the AL buffer its samples once; false when the library cannot hold
// them.
bool SendSamples(SoundDevice& d, SharedSamples* s)
{
    if (s->sent) return true;
    WAVEFORMATEX f{};
    f.nChannels = s->channels;
    f.wBitsPerSample = s->bits;
    int channels = 1;
    const std::vector<int16_t> frames = ToMixFrames(d, f, s->bytes, &channels);
    alGetError();
    alBufferData(s->name, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, frames.data(),
                 static_cast<ALsizei>(frames.size() * sizeof(int16_t)), static_cast<ALsizei>(s->rate));
    s->sent = alGetError() == AL_NO_ERROR;
    return s->sent;
}

// The shared AL buffer holding these samples, made if none does yet; null
// when the library cannot make it.  With `send` false the samples reach
// the library when first played: a new buffer's silence mostly never is.
SharedSamples* AcquireSamples(SoundDevice& d, const WAVEFORMATEX& f, std::vector<uint8_t>&& bytes, bool send)
{
    const size_t hash = HashSamples(f, bytes);
    auto [first, last] = d.samples.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        SharedSamples* s = it->second;
        if (s->channels == f.nChannels && s->bits == f.wBitsPerSample && s->rate == f.nSamplesPerSec &&
            s->bytes == bytes) {
            if (send && !SendSamples(d, s)) return nullptr;
            ++s->users;
            return s;
        }
    }
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    auto* s = new SharedSamples{name, 1, hash, f.nChannels, f.wBitsPerSample, f.nSamplesPerSec, std::move(bytes)};
    if (send && !SendSamples(d, s)) {
        alDeleteBuffers(1, &name);
        delete s;
        return nullptr;
    }
    d.samples.emplace(hash, s);
    return s;
}

void ReleaseSamples(SoundDevice& d, SharedSamples* s)
{
    if (--s->users > 0) return;
    auto [first, last] = d.samples.equal_range(s->hash);
    for (auto it = first; it != last; ++it) {
        if (it->second == s) {
            d.samples.erase(it);
            break;
        }
    }
    alDeleteBuffers(1, &s->name);
    delete s;
}

ALuint MakeSource(SoundDevice& d)
{
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        d.sourceLimitReached = true;
        return 0;
    }
    // A voice is a plain channel of the mix: no position, no distance.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    if (d.directChannels) alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return s;
}

void CollectEndedVoices(SoundDevice& d);

// ---------------------------------------------------------------------------
class SoundBuffer final : public IDirectSoundBuffer8 {
public:
    SoundBuffer(std::shared_ptr<SoundDevice> device, const WAVEFORMATEX& format, DWORD bytes, SharedSamples* samples)
        : device_(std::move(device)), format_{}, bytes_(bytes), samples_(samples)
    {
        // A PCM "fmt " chunk may end before cbSize: copy only what it holds.
        std::memcpy(&format_, &format, offsetof(WAVEFORMATEX, cbSize));
    }

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT SetFormat(const WAVEFORMATEX*) override { return DSERR_INVALIDCALL; }

    HRESULT Play(DWORD reserved, DWORD, DWORD flags) override
    {
        if (reserved != 0) return DSERR_INVALIDPARAM;
        SoundDevice& d = *device_;
        Use(d);
        Refresh();
        looping_ = (flags & DSBPLAY_LOOPING) != 0;
        // Already playing: keeps its place, only the looping flag changes.
        if (source_ != 0) {
            alSourcei(source_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
            return DS_OK;
        }
        if (!SendSamples(d, samples_)) return DSERR_OUTOFMEMORY;
        const ALuint s = TakeSource(d);
        if (s == 0) return DSERR_OUTOFMEMORY;
        source_ = s;
        d.voices.push_back(this);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(samples_->name));
        alSourcef(s, AL_GAIN, GainOf(volume_));
        alSourcef(s, AL_PITCH, Pitch());
        alSourcei(s, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
        alSourcei(s, AL_SAMPLE_OFFSET, static_cast<ALint>(position_));
        alSourcePlay(s);
        return DS_OK;
    }

    HRESULT Stop() override
    {
        Use(*device_);
        Refresh();
        if (source_ != 0) {
            ALint offset = 0;
            alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
            Detach(static_cast<DWORD>(offset));
        }
        return DS_OK;
    }

    HRESULT SetVolume(LONG volume) override
    {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
        volume_ = volume;
        Use(*device_);
        Refresh();
        if (source_ != 0) alSourcef(source_, AL_GAIN, GainOf(volume_));
        return DS_OK;
    }

    HRESULT GetVolume(LONG* volume) override
    {
        if (volume == nullptr) return DSERR_INVALIDPARAM;
        *volume = volume_;
        return DS_OK;
    }

    HRESULT SetFrequency(DWORD frequency) override
    {
        if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
            return DSERR_INVALIDPARAM;
        frequency_ = frequency;
        Use(*device_);
        Refresh();
        if (source_ != 0) alSourcef(source_, AL_PITCH, Pitch());
        return DS_OK;
    }

    HRESULT GetFrequency(DWORD* frequency) override
    {
        if (frequency == nullptr) return DSERR_INVALIDPARAM;
        *frequency = frequency_ == DSBFREQUENCY_ORIGINAL ? format_.nSamplesPerSec : frequency_;
        return DS_OK;
    }

    HRESULT SetCurrentPosition(DWORD position) override
    {
        if (position >= bytes_) return DSERR_INVALIDPARAM;
        Use(*device_);
        Refresh();
        const DWORD frame = position / format_.nBlockAlign;
        if (source_ != 0) {
            alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        } else {
            position_ = frame;
        }
        return DS_OK;
    }

    HRESULT GetStatus(DWORD* status) override
    {
        if (status == nullptr) return DSERR_INVALIDPARAM;
        Use(*device_);
        Refresh();
        *status = 0;
        if (source_ != 0) *status = DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
        return DS_OK;
    }

    // The locked region is a copy of the samples; Unlock puts it back.
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                 DWORD flags) override
    {
        if (part1 == nullptr || bytes1 == nullptr || flags != 0) return DSERR_INVALIDPARAM;
        if (offset >= bytes_ || bytes == 0 || bytes > bytes_) return DSERR_INVALIDPARAM;
        if (locked_) return DSERR_INVALIDCALL;
        staging_ = samples_->bytes;
        locked_ = true;
        const DWORD first = std::min(bytes, bytes_ - offset);
        *part1 = staging_.data() + offset;
        *bytes1 = first;
        // Past the end the region wraps to the start of the buffer.
        const DWORD second = bytes - first;
        if (part2 != nullptr) *part2 = second > 0 ? staging_.data() : nullptr;
        if (bytes2 != nullptr) *bytes2 = part2 != nullptr ? second : 0;
        return DS_OK;
    }

    HRESULT Unlock(void* part1, DWORD, void*, DWORD) override
    {
        if (!locked_) return DSERR_INVALIDCALL;
        const auto* p = static_cast<const uint8_t*>(part1);
        if (p < staging_.data() || p >= staging_.data() + staging_.size()) return DSERR_INVALIDPARAM;
        locked_ = false;
        SoundDevice& d = *device_;
        Use(d);
        Refresh();
        SharedSamples* fresh = AcquireSamples(d, format_, std::move(staging_), true);
        staging_ = {};
        if (fresh == nullptr) return DSERR_OUTOFMEMORY;
        SharedSamples* old = samples_;
        samples_ = fresh;
        if (source_ != 0 && fresh != old) {
            // Rebind a playing voice to the new samples at the same place.
            ALint offset = 0;
            alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(fresh->name));
            alSourcei(source_, AL_SAMPLE_OFFSET, offset);
            alSourcePlay(source_);
        }
        ReleaseSamples(d, old);
        return DS_OK;
    }

    // A finished one-shot gives its voice back and starts from the
    // beginning next time.
    void Refresh()
    {
        if (source_ == 0) return;
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) Detach(0);
    }

private:
    ~SoundBuffer() override
    {
        SoundDevice& d = *device_;
        Use(d);
        if (source_ != 0) Detach(0);
        ReleaseSamples(d, samples_);
    }

    float Pitch() const
    {
        if (frequency_ == DSBFREQUENCY_ORIGINAL) return 1.0f;
        return static_cast<float>(frequency_) / static_cast<float>(format_.nSamplesPerSec);
    }

    ALuint TakeSource(SoundDevice& d)
    {
        if (d.freeSources.empty() && !d.sourceLimitReached) {
            const ALuint s = MakeSource(d);
            if (s != 0) return s;
        }
        if (d.freeSources.empty()) CollectEndedVoices(d);
        if (d.freeSources.empty()) return 0;
        const ALuint s = d.freeSources.back();
        d.freeSources.pop_back();
        return s;
    }

    void Detach(DWORD position)
    {
        SoundDevice& d = *device_;
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        d.freeSources.push_back(source_);
        d.voices.erase(std::find(d.voices.begin(), d.voices.end(), this));
        source_ = 0;
        position_ = position;
    }

    std::shared_ptr<SoundDevice> device_;
    ULONG refs_ = 1;
    WAVEFORMATEX format_;           // the wave's own format
    DWORD bytes_;                   // buffer size, bytes
    SharedSamples* samples_;        // never null
    std::vector<uint8_t> staging_;  // the locked copy
    bool locked_ = false;
    LONG volume_ = DSBVOLUME_MAX;   // hundredths of a decibel
    DWORD frequency_ = DSBFREQUENCY_ORIGINAL; // Hz, 0 = the wave's own rate
    bool looping_ = false;
    ALuint source_ = 0;             // the voice while playing, else 0
    DWORD position_ = 0;            // frames: where Play starts
};

// Takes back the voices of one-shots that have ended.  Walking backwards
// visits every voice once while ended ones leave the list.
void CollectEndedVoices(SoundDevice& d)
{
    for (size_t i = d.voices.size(); i-- > 0;) d.voices[i]->Refresh();
}

// The primary buffer: only the output format.  The mix runs at 22,050 Hz
// from the start, the one format the program asks for.
class PrimaryBuffer final : public IDirectSoundBuffer8 {
public:
    explicit PrimaryBuffer(std::shared_ptr<SoundDevice> device) : device_(std::move(device))
    {
        device_->primary = this;
    }

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT SetFormat(const WAVEFORMATEX* format) override
    {
        return ValidPcmFormat(format) ? DS_OK : DSERR_INVALIDPARAM;
    }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DS_OK; }
    HRESULT Stop() override { return DS_OK; }
    HRESULT SetVolume(LONG) override { return DSERR_INVALIDCALL; }
    HRESULT GetVolume(LONG*) override { return DSERR_INVALIDCALL; }
    HRESULT SetFrequency(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetFrequency(DWORD*) override { return DSERR_INVALIDCALL; }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetStatus(DWORD* status) override
    {
        if (status == nullptr) return DSERR_INVALIDPARAM;
        *status = 0;
        return DS_OK;
    }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DSERR_INVALIDCALL; }

private:
    ~PrimaryBuffer() override { device_->primary = nullptr; }

    std::shared_ptr<SoundDevice> device_;
    ULONG refs_ = 1;
};

// ---------------------------------------------------------------------------
// The sound object.  Its buffers share its device, so releasing it while
// buffers are alive leaves them working until they are released too.
class DirectSound final : public IDirectSound8 {
public:
    explicit DirectSound(std::shared_ptr<SoundDevice> device) : device_(std::move(device)) {}

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT SetCooperativeLevel(HWND, DWORD) override { return DS_OK; }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** buffer, void* outer) override
    {
        if (buffer == nullptr) return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (desc == nullptr || outer != nullptr) return DSERR_INVALIDPARAM;
        SoundDevice& d = *device_;
        if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            if (desc->lpwfxFormat != nullptr || desc->dwBufferBytes != 0) return DSERR_INVALIDPARAM;
            if (d.primary != nullptr) {
                d.primary->AddRef();
                *buffer = d.primary;
            } else {
                *buffer = new PrimaryBuffer(device_);
            }
            return DS_OK;
        }
        const WAVEFORMATEX* f = desc->lpwfxFormat;
        if (!ValidPcmFormat(f)) return DSERR_INVALIDPARAM;
        const DWORD size = desc->dwBufferBytes;
        if (size == 0 || size > kMaxBufferBytes || size % f->nBlockAlign != 0) return DSERR_INVALIDPARAM;
        Use(d);
        // Until it is filled a buffer holds silence.
        std::vector<uint8_t> silence(size, f->wBitsPerSample == 8 ? 128 : 0);
        SharedSamples* samples = AcquireSamples(d, *f, std::move(silence), false);
        if (samples == nullptr) return DSERR_OUTOFMEMORY;
        *buffer = new SoundBuffer(device_, *f, size, samples);
        return DS_OK;
    }

private:
    ~DirectSound() override = default;

    std::shared_ptr<SoundDevice> device_;
    ULONG refs_ = 1;
};

SoundDevice::~SoundDevice()
{
    Use(*this);
    for (ALuint s : freeSources) alDeleteSources(1, &s);
    for (auto& [hash, s] : samples) {
        alDeleteBuffers(1, &s->name);
        delete s;
    }
    alcMakeContextCurrent(nullptr);
    sound.current = nullptr;
    alcDestroyContext(context);
    alcCloseDevice(device);
    if (sound.newest == this) sound.newest = nullptr;
    if (sound.loopback == this) sound.loopback = nullptr;
}

// The device's context, or null (and the device closed) when it fails.
std::shared_ptr<SoundDevice> StartContext(DeviceKind kind, ALCdevice* device, const ALCint* attributes, int channels)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto d = std::make_shared<SoundDevice>();
    d->kind = kind;
    d->device = device;
    d->context = context;
    d->outputChannels = channels;
    d->clockStart = std::chrono::steady_clock::now();
    return d;
}

std::shared_ptr<SoundDevice> OpenLoopback(DeviceKind kind, int channels)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render == nullptr) return nullptr;
    ALCdevice* device = open(nullptr);
    if (device == nullptr) return nullptr;
    // Float output: no dither, so silence renders as exact zeros; no
    // limiter, so levels are measured as set.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT,
        ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
        ALC_FREQUENCY,            kMixRate,
        ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
        ALC_HRTF_SOFT,            ALC_FALSE,
        0};
    std::shared_ptr<SoundDevice> d = StartContext(kind, device, attributes, channels == 2 ? 2 : 1);
    if (d != nullptr) d->render = render;
    return d;
}

std::shared_ptr<SoundDevice> OpenOutput()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return nullptr;
    const ALCint attributes[] = {ALC_FREQUENCY, kMixRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    return StartContext(DeviceKind::Output, device, attributes, 2);
}

}  // namespace

HRESULT DirectSoundCreate8(const GUID*, IDirectSound8** soundOut, void* outer)
{
    if (soundOut == nullptr) return DSERR_INVALIDPARAM;
    *soundOut = nullptr;
    if (outer != nullptr) return DSERR_INVALIDPARAM;
    std::shared_ptr<SoundDevice> d;
    switch (sound.backEnd) {
    case SoundBackEnd::Fail:
        return DSERR_NODRIVER;
    case SoundBackEnd::Loopback:
        d = OpenLoopback(DeviceKind::Loopback, sound.loopbackChannels);
        break;
    case SoundBackEnd::Default:
        d = OpenOutput();
        // No sound card: mix into nothing so that the program runs alike.
        if (d == nullptr) d = OpenLoopback(DeviceKind::Silent, 1);
        break;
    }
    if (d == nullptr) return DSERR_NODRIVER;
    Use(*d);
    alDistanceModel(AL_NONE);
    d->directChannels = d->outputChannels != 1 && alIsExtensionPresent("AL_SOFT_direct_channels");
    sound.newest = d.get();
    if (d->kind == DeviceKind::Loopback) sound.loopback = d.get();
    *soundOut = new DirectSound(std::move(d));
    return DS_OK;
}

void SelectSoundBackEnd(SoundBackEnd backEnd)
{
    sound.backEnd = backEnd;
}

void SelectLoopbackChannels(int channels)
{
    sound.loopbackChannels = channels == 2 ? 2 : 1;
}

bool RenderSoundMix(int frames, std::vector<int16_t>* samples)
{
    SoundDevice* d = sound.loopback;
    if (d == nullptr || frames < 0 || samples == nullptr) return false;
    Use(*d);
    const size_t count = static_cast<size_t>(frames) * d->outputChannels;
    std::vector<float> mix(count);
    if (frames > 0) d->render(d->device, mix.data(), frames);
    samples->resize(count);
    for (size_t i = 0; i < count; ++i) {
        const float v = std::clamp(mix[i] * kSampleScale, -32768.0f, 32767.0f);
        (*samples)[i] = static_cast<int16_t>(std::lrint(v));
    }
    return true;
}

int PlayingVoiceCount()
{
    SoundDevice* d = sound.newest;
    if (d == nullptr) return 0;
    Use(*d);
    CollectEndedVoices(*d);
    return static_cast<int>(d->voices.size());
}

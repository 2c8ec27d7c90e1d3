#include "platform/texture_prefetch.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/resources.h"

namespace {

// Largest texture file read, in bytes: an 8192 x 8192 image at 16-bit RGB
// PPM samples is 403 MB.
constexpr long MAX_TEXTURE_FILE_BYTES = 512L << 20;
constexpr unsigned MAX_WORKERS = 2;
// Each worker's malloc arena keeps what its decodes used, so a few workers
// and a short lead: jobs started ahead of the last one taken, bounding the
// decoded images that wait for their texture.
constexpr size_t LOOKAHEAD_JOBS = 3;

bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= MAX_TEXTURE_FILE_BYTES && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(size_t(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

bool DecodeFile(const char* path, DecodedImage* image)
{
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, &bytes) && DecodeImage(bytes.data(), bytes.size(), image, nullptr);
}

// The bitmap resources are whole .bmp file images.
bool DecodeResource(const char* name, DecodedImage* image)
{
    const ResourceEntry* resource = FindProgramResource("BITMAP", name);
    if (resource == nullptr || resource->size > 0xFFFFFFFFu) return false;
    return DecodeImage(resource->data, resource->size, image, nullptr);
}

bool DecodeSource(bool resource, const char* name, DecodedImage* image)
{
    return resource ? DecodeResource(name, image) : DecodeFile(name, image);
}

enum class Outcome { NotTried, Decoded, Failed };

struct Candidate {
    std::string name;
    Outcome outcome = Outcome::NotTried;
    DecodedImage image;
    bool taken = false;
};

enum class JobState { Waiting, Running, Done };

// A job's candidates are written only by the thread running it, and read
// by a take only once it is done.
struct Job {
    bool resource = false;
    std::vector<Candidate> candidates;
    JobState state = JobState::Waiting;
};

void RunJob(Job& job)
{
    for (Candidate& c : job.candidates) {
        const bool decoded = DecodeSource(job.resource, c.name.c_str(), &c.image);
        c.outcome = decoded ? Outcome::Decoded : Outcome::Failed;
        if (decoded) return;
    }
}

struct Prefetch {
    std::mutex mutex;
    std::condition_variable workReady;  // a job may start, or the workers stop
    std::condition_variable jobDone;
    std::vector<Job> jobs;
    size_t nextJob = 0;    // no job before it is waiting
    size_t takenUpTo = 0;  // one past the last job a take used
    bool stopping = false;
    std::vector<std::thread> workers;
};
Prefetch prefetch;

// The next job to start, or null to wait; called with the lock held.
Job* NextJob()
{
    Prefetch& p = prefetch;
    while (p.nextJob < p.jobs.size() && p.jobs[p.nextJob].state != JobState::Waiting) ++p.nextJob;
    if (p.nextJob == p.jobs.size() || p.nextJob >= p.takenUpTo + LOOKAHEAD_JOBS) return nullptr;
    return &p.jobs[p.nextJob++];
}

void WorkerLoop()
{
    Prefetch& p = prefetch;
    std::unique_lock<std::mutex> lock(p.mutex);
    for (;;) {
        Job* job = nullptr;
        p.workReady.wait(lock, [&] { return p.stopping || (job = NextJob()) != nullptr; });
        if (p.stopping) return;
        job->state = JobState::Running;
        lock.unlock();
        RunJob(*job);
        lock.lock();
        job->state = JobState::Done;
        p.jobDone.notify_all();
    }
}

// One processor stays with the main thread.
unsigned WorkerCount(size_t jobs)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    const unsigned wanted = static_cast<unsigned>(std::clamp(processors - 1, 1, int(MAX_WORKERS)));
    return static_cast<unsigned>(std::min<size_t>(wanted, jobs));
}

bool Take(bool resource, const char* name, DecodedImage* image)
{
    if (name == nullptr) return false;
    Prefetch& p = prefetch;
    std::unique_lock<std::mutex> lock(p.mutex);
    for (size_t i = 0; i < p.jobs.size(); ++i) {
        Job& job = p.jobs[i];
        if (job.resource != resource) continue;
        for (Candidate& c : job.candidates) {
            if (c.taken || c.name != name) continue;
            c.taken = true;
            if (job.state == JobState::Waiting) {  // its turn has not come: run it here
                job.state = JobState::Running;
                lock.unlock();
                RunJob(job);
                lock.lock();
                job.state = JobState::Done;
            }
            p.jobDone.wait(lock, [&] { return job.state == JobState::Done; });
            if (i + 1 > p.takenUpTo) {
                p.takenUpTo = i + 1;
                p.workReady.notify_all();
            }
            const Outcome outcome = c.outcome;
            if (outcome == Outcome::Decoded) *image = std::move(c.image);
            c.image = DecodedImage{};
            lock.unlock();
            // Not tried: an earlier name of the job decoded, yet the caller
            // still asks for this one.
            if (outcome == Outcome::NotTried) return DecodeSource(resource, name, image);
            return outcome == Outcome::Decoded;
        }
    }
    lock.unlock();
    return DecodeSource(resource, name, image);
}

}  // namespace

void BeginTexturePrefetch(std::vector<TextureImageSource> sources)
{
    EndTexturePrefetch();
    Prefetch& p = prefetch;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.jobs.clear();
        p.jobs.reserve(sources.size());  // never reallocated while workers run
        for (TextureImageSource& source : sources) {
            Job job;
            job.resource = source.resource;
            for (std::string& name : source.names) {
                job.candidates.emplace_back();
                job.candidates.back().name = std::move(name);
            }
            p.jobs.push_back(std::move(job));
        }
        p.nextJob = 0;
        p.takenUpTo = 0;
        p.stopping = false;
    }
    const unsigned count = WorkerCount(p.jobs.size());
    try {
        for (unsigned i = 0; i < count; ++i) p.workers.emplace_back(WorkerLoop);
    } catch (const std::system_error&) {
        // Fewer workers, or none: every take decodes what is left itself.
    }
}

void EndTexturePrefetch()
{
    Prefetch& p = prefetch;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.stopping = true;
    }
    p.workReady.notify_all();
    for (std::thread& worker : p.workers) worker.join();
    p.workers.clear();
    std::lock_guard<std::mutex> lock(p.mutex);
    const bool ran = !p.jobs.empty();
    p.jobs.clear();
    p.jobs.shrink_to_fit();
    // The workers' allocations came from their own malloc arenas, which
    // keep the freed memory: give it back.
    if (ran) malloc_trim(0);
}

bool TakeTextureFileImage(const char* path, DecodedImage* image) { return Take(false, path, image); }

bool TakeTextureResourceImage(const char* name, DecodedImage* image) { return Take(true, name, image); }

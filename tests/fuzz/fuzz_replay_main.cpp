// The main of a fuzz target built without libFuzzer (g++): runs each file
// named, and each file in each folder named, once through the target, so
// that the seed corpus and any saved crash input can be replayed.
//   TARGET FILE_OR_FOLDER...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by the targets that set up once before their first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    for (int k = 1; k < argc; ++k) {
        std::error_code error;
        if (std::filesystem::is_directory(argv[k], error)) {
            for (const auto& file : std::filesystem::directory_iterator(argv[k], error)) {
                if (!file.is_regular_file()) continue;
                RunFile(file.path());
                ++inputs;
            }
        } else if (std::filesystem::is_regular_file(argv[k], error)) {
            RunFile(argv[k]);
            ++inputs;
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[k]);
            return 2;
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs to run\n");
        return 2;
    }
    std::printf("%d inputs, no faults\n", inputs);
    return 0;
}

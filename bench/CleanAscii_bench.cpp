// Clean Ascii against GNU `strings -a` on the same file of mixed binary (256 MiB unless a size in
// MiB is given), both natively, in one run. The cleaner reads the file in chunks without an
// output limit, so every byte is cleaned. Each figure is given in elapsed time and in processor
// time (user and system): on a loaded machine the elapsed times mostly measure the waiting.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "viewer/CleanAscii.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of this process or of its ended children, in seconds.
double ProcessorSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Random bytes, English text, UTF-16 words and zero padding, in blocks of random lengths.
bool MakeFixture(const std::string& path, size_t bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::mt19937 rng(7);
    const std::string words = "the quick brown fox jumps over the lazy dog, Usage: %s [options]\n";
    std::vector<char> block;
    size_t written = 0;
    while (written < bytes) {
        block.clear();
        const size_t n = 16 + rng() % 512;
        switch (rng() % 4) {
            case 0:
            case 1:
                for (size_t i = 0; i < n; ++i) block.push_back(static_cast<char>(rng()));
                break;
            case 2:
                for (size_t i = 0; i < n; ++i)
                    block.push_back(words[(i + rng() % 7) % words.size()]);
                break;
            case 3:
                for (size_t i = 0; i < n / 2; ++i) {
                    block.push_back(words[i % words.size()]);
                    block.push_back('\0');
                }
                break;
        }
        written += std::fwrite(block.data(), 1, block.size(), f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 256;
    const std::string path = "/tmp/zandor-bench-clean-ascii-" + std::to_string(getpid()) + ".bin";
    if (!MakeFixture(path, mib << 20)) return 1;

    auto start = std::chrono::steady_clock::now();
    double cpu = ProcessorSeconds(RUSAGE_CHILDREN);
    if (std::system(("strings -a " + path + " > /dev/null").c_str()) != 0) return 1;
    const double strings = Seconds(start);
    const double stringsCpu = ProcessorSeconds(RUSAGE_CHILDREN) - cpu;

    start = std::chrono::steady_clock::now();
    cpu = ProcessorSeconds(RUSAGE_SELF);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 1;
    zandor::CleanAsciiCleaner cleaner(static_cast<size_t>(-1) / 2);
    std::vector<char> chunk(4 << 20);
    size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) cleaner.Feed(chunk.data(), n);
    std::fclose(f);
    const double clean = Seconds(start);
    const double cleanCpu = ProcessorSeconds(RUSAGE_SELF) - cpu;
    std::remove(path.c_str());

    const double mb = static_cast<double>(mib << 20) / 1e6;
    std::printf(
        "Clean Ascii on %zu MiB: strings -a %.2f s (%.0f MB/s); Clean Ascii %.2f s (%.0f MB/s), "
        "%zu bytes out; throughput %.2fx strings\n",
        mib, strings, mb / strings, clean, mb / clean, cleaner.Output().size(), strings / clean);
    std::printf(
        "  processor time: strings -a %.2f s (%.0f MB/s); Clean Ascii %.2f s (%.0f MB/s); "
        "throughput %.2fx strings\n",
        stringsCpu, mb / stringsCpu, cleanCpu, mb / cleanCpu, stringsCpu / cleanCpu);
    return 0;
}

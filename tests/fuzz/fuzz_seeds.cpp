// Writes the fuzzers' seed corpora into DIR: DIR/lwo, DIR/lws and DIR/lws_parse (the same
// scenes), DIR/tokenizer, DIR/tga, DIR/jpeg, and the objects the LWS fuzzer builds into
// DIR/fuzz_objects.
//   fuzz_seeds DIR
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "seeds/seed.h"

namespace {

namespace fs = std::filesystem;

size_t WriteAll(const fs::path& dir, const Seeds& seeds)
{
    fs::create_directories(dir);
    for (const Seed& seed : seeds)
        std::ofstream(dir / seed.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    return seeds.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    struct Corpus {
        const char* name;
        Seeds seeds;
    };
    const Corpus corpora[] = {
        {"lwo", LwoSeeds()}, {"lws", LwsSeeds()},   {"lws_parse", LwsSeeds()},       {"tokenizer", TokenizerSeeds()},
        {"tga", TgaSeeds()}, {"jpeg", JpegSeeds()}, {"fuzz_objects", SceneObjects()}};
    for (const Corpus& corpus : corpora)
        std::printf("fuzz_seeds: %zu in %s\n", WriteAll(dir / corpus.name, corpus.seeds), corpus.name);
    return 0;
}

// kelvara-datagen SHOW_DIRECTORY [--only pictures|music|text] [--manifest FILE]
// Writes the show's data into SHOW_DIRECTORY: data/*.jpg, tsv_kel.nfo, tsv_kel.mp3 and, beside
// them, contact_sheet.png. The same bytes on every run. With --manifest it lists what it wrote
// in FILE, and next time writes nothing while that list is still whole.
#include "contact_sheet.h"
#include "data_manifest.h"
#include "file_io.h"
#include "info_text.h"
#include "music_writer.h"
#include "picture_writer.h"
#include "scene_registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Options {
    std::string showDirectory;
    bool pictures = true;
    bool music = true;
    bool text = true;
    std::string manifest;

    // What the manifest keeps of them: a list made with other options is not this run's.
    std::string Summary() const
    {
        return showDirectory + (pictures ? " pictures" : "") + (music ? " music" : "") + (text ? " text" : "");
    }
};

bool ParseOnly(const std::string& what, Options& options)
{
    options.pictures = what == "pictures";
    options.music = what == "music";
    options.text = what == "text";
    return options.pictures || options.music || options.text;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 2 || argc % 2 != 0)
        return false;
    options.showDirectory = argv[1];
    for (int i = 2; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--only") == 0 && ParseOnly(argv[i + 1], options))
            continue;
        if (std::strcmp(argv[i], "--manifest") == 0 && argv[i + 1][0] != '\0') {
            options.manifest = argv[i + 1];
            continue;
        }
        return false;
    }
    return true;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: kelvara-datagen SHOW_DIRECTORY [--only pictures|music|text] [--manifest FILE]\n");
        return 2;
    }
    if (!options.manifest.empty() && datagen::DataIsComplete(options.manifest, options.Summary())) {
        std::printf("kelvara-datagen: the data in %s is complete\n", options.showDirectory.c_str());
        return 0;
    }
    if (!options.manifest.empty())
        std::remove(options.manifest.c_str()); // a run that fails part-way must not leave the old list
    const std::string& dir = options.showDirectory;
    if (!datagen::MakeDirectories(dir)) {
        std::fprintf(stderr, "kelvara-datagen: cannot make %s\n", dir.c_str());
        return 1;
    }
    // The music is one long serial job; the pictures share the remaining cores.
    bool musicOk = true;
    double musicSeconds = 0.0;
    std::thread musicThread;
    if (options.music) {
        musicThread = std::thread([&] {
            const auto start = std::chrono::steady_clock::now();
            musicOk = datagen::WriteMusic(dir + "/tsv_kel.mp3");
            musicSeconds = SecondsSince(start);
        });
    }
    bool picturesOk = true;
    if (options.pictures) {
        const auto start = std::chrono::steady_clock::now();
        const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
        picturesOk = datagen::WritePictures(dir + "/data", std::min(6, cores - 1));
        std::printf("kelvara-datagen: pictures %.2f s\n", SecondsSince(start));
        const auto scenesStart = std::chrono::steady_clock::now();
        picturesOk = datagen::WriteRegisteredScenes(dir + "/data") && picturesOk;
        std::printf("kelvara-datagen: scenes %.2f s\n", SecondsSince(scenesStart));
        // Last, so it shows the scenes' pictures too, read back as the show will see them.
        picturesOk = picturesOk && datagen::WriteContactSheet(dir + "/data", dir + "/contact_sheet.png");
    }
    bool textOk = true;
    if (options.text)
        textOk = datagen::WriteFileText(dir + "/tsv_kel.nfo", datagen::InfoText());
    if (musicThread.joinable()) {
        musicThread.join();
        std::printf("kelvara-datagen: music %.2f s\n", musicSeconds);
    }
    if (!textOk)
        std::fprintf(stderr, "kelvara-datagen: cannot write tsv_kel.nfo\n");
    if (!(picturesOk && musicOk && textOk))
        return 1;
    if (!options.manifest.empty()
        && !datagen::WriteManifest(options.manifest, options.Summary(), datagen::FilesWritten())) {
        std::fprintf(stderr, "kelvara-datagen: cannot write %s\n", options.manifest.c_str());
        return 1;
    }
    return 0;
}

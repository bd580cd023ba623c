// Bad data at start-up, as a new user might have it: every file of the built show in turn
// missing, empty, cut in half and overwritten with noise, each case in its own copy of the show
// directory, run through the built kelvara-capture. The program never crashes or hangs; a
// needed file stops start-up with exit 1 and one line on standard error, an optional one (the
// music, the information text) leaves the show running. The pictures and objects a scene names
// are the scene loader's to do without: a scene with one missing still loads, after a warning
// that names it.
#include "app/child_process.h"
#include "support/environment_value.h"
#include "support/scratch_directory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTimeLimitSeconds = 300; // a hang, not a slow machine

enum class Damage { Missing, Empty, CutInHalf, Noise };
constexpr Damage kDamages[] = {Damage::Missing, Damage::Empty, Damage::CutInHalf, Damage::Noise};

const char* NameOf(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::CutInHalf: return "cut in half";
    case Damage::Noise: return "noise";
    }
    return "?";
}

struct Case {
    std::string file; // relative to the show directory
    Damage damage;
    showtest::ChildResult result;
};

bool IsOptional(const std::string& file) { return file == "tsv_kel.mp3" || file == "tsv_kel.nfo"; }

// The show's data: data/* and the music and information text beside the programs.
std::vector<std::string> ShowFiles(const fs::path& showDir)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(showDir / "data")) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(showDir).generic_string()); // data/ may be a link
    }
    for (const char* name : {"tsv_kel.mp3", "tsv_kel.nfo"}) {
        if (fs::exists(showDir / name))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<char> Damaged(const std::vector<char>& original, Damage damage, uint32_t seed)
{
    switch (damage) {
    case Damage::Missing:
    case Damage::Empty: return {};
    case Damage::CutInHalf: return {original.begin(), original.begin() + original.size() / 2};
    case Damage::Noise: {
        std::vector<char> noise(original.size());
        std::mt19937 random(seed);
        for (char& byte : noise)
            byte = static_cast<char>(random() & 0xff);
        return noise;
    }
    }
    return {};
}

// A copy of the show directory of links to the originals, the damaged file written in place of
// its link.
void MakeCaseDirectory(const fs::path& showDir, const fs::path& caseDir, const std::vector<std::string>& files,
                       const Case& testCase, uint32_t seed)
{
    fs::create_directories(caseDir / "data");
    for (const std::string& file : files) {
        if (file != testCase.file) {
            fs::create_directories((caseDir / file).parent_path());
            testsupport::LinkFile(showDir / file, caseDir / file);
        }
    }
    if (testCase.damage == Damage::Missing)
        return;
    const std::vector<char> bytes = Damaged(ReadBytes(showDir / testCase.file), testCase.damage, seed);
    std::ofstream out(caseDir / testCase.file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunCases(const std::string& program, const fs::path& showDir, const fs::path& workDir,
              const std::vector<std::string>& files, std::vector<Case>& cases)
{
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < cases.size(); i = next++) {
            const fs::path caseDir = workDir / std::to_string(i);
            MakeCaseDirectory(showDir, caseDir, files, cases[i], static_cast<uint32_t>(i + 1));
            cases[i].result = showtest::RunChild(
                program, {program, "--data", caseDir.string(), "--fps", "5", "--at", "0.1"}, kTimeLimitSeconds);
            fs::remove_all(caseDir);
        }
    };
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (std::thread& thread : pool)
        thread.join();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Only warnings, each naming the damaged file (a picture or object left out of a scene), and
// then the start-up failure line when the run failed; every line ends.
bool IsWarningsThenStartupLine(const std::string& text, const std::string& file, bool failed)
{
    if (!text.empty() && text.back() != '\n')
        return false;
    std::vector<std::string> lines = Lines(text);
    if (failed) {
        const std::string prefix = "kelvara-capture: start-up failed: ";
        if (lines.empty() || lines.back().compare(0, prefix.size(), prefix) != 0)
            return false;
        lines.pop_back();
    }
    const std::string warning = "kelvara-capture: warning: ";
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, warning.size(), warning) == 0 && line.find(file) != std::string::npos;
    });
}

} // namespace

TEST(BadData, EveryShowFileMissingEmptyCutOrNoiseFailsCleanlyOrRunsOn)
{
    const std::string program = showtest::BuiltCaptureProgram();
    if (program.empty())
        GTEST_SKIP() << "no built show (KELVARA_SHOW_DIR)";
    const fs::path showDir = fs::absolute(std::getenv("KELVARA_SHOW_DIR"));
    const std::vector<std::string> files = ShowFiles(showDir);
    ASSERT_GE(files.size(), 10u);
    std::vector<Case> cases;
    for (const std::string& file : files) {
        for (Damage damage : kDamages)
            cases.push_back({file, damage, {}});
    }
    // Each case draws a frame or two: the software renderer's worker threads, one set per
    // program and as many as there are cores, would cost more to start than they give.
    testsupport::SetEnvironmentValue("LP_NUM_THREADS", "0", false);
    const fs::path workDir = fs::path(testing::TempDir()) / ("kelvara-bad-data-" + std::to_string(getpid()));
    RunCases(program, showDir, workDir, files, cases);
    fs::remove_all(workDir);

    std::set<std::string> needed; // the files whose absence stops start-up
    for (const Case& c : cases) {
        const std::string what = c.file + " " + NameOf(c.damage) + ": " + showtest::Describe(c.result);
        ASSERT_TRUE(c.result.started) << what;
        EXPECT_FALSE(c.result.timedOut) << what;
        EXPECT_EQ(c.result.signal, 0) << what;
        EXPECT_FALSE(showtest::HasSanitizerReport(c.result.standardError)) << what;
        if (c.result.exitCode != 0) {
            EXPECT_EQ(c.result.exitCode, 1) << what;
        }
        EXPECT_TRUE(IsWarningsThenStartupLine(showtest::WithoutClosingLine(c.result.standardError), c.file,
                                              c.result.exitCode != 0))
            << what;
        // A needed file that is missing is named as the cause.
        if (c.damage == Damage::Missing && c.result.exitCode == 1) {
            EXPECT_NE(c.result.standardError.find("start-up failed: " + c.file + ": not found"), std::string::npos)
                << what;
        }
        if (IsOptional(c.file)) {
            EXPECT_EQ(c.result.exitCode, 0) << what;
        }
        if (c.damage == Damage::Missing && c.result.exitCode == 1)
            needed.insert(c.file);
    }
    // A file the show cannot do without is never taken when it is empty or noise either. (Cut in
    // half, a picture still decodes its top and a scene its first part.)
    for (const Case& c : cases) {
        if (needed.count(c.file) && (c.damage == Damage::Empty || c.damage == Damage::Noise)) {
            EXPECT_EQ(c.result.exitCode, 1) << c.file << " " << NameOf(c.damage) << " was taken";
        }
    }
    EXPECT_TRUE(needed.count("data/loading.jpg"));
    EXPECT_GE(needed.size(), 10u) << "the show should need its parts' own pictures and scenes";
}

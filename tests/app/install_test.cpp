// The installed tree and the Debian package: the launchers start the programs on the show's
// data from any working directory, wherever the tree was put; the package holds the programs,
// the data, the desktop entry and icon, and names what they need.
#include "command_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using commandtest::Result;
using commandtest::RunCommand;

namespace {

// Each test gets its own installed tree, so it may move or alter it. Programs are started from
// elsewhere_, which lies outside the tree, so they cannot find their data just because of the
// working directory.
class InstalledShow : public testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = commandtest::MakeScratchDirectory("install");
        prefix_ = scratch_ + "/prefix";
        // This step only copies what is already built. A failure ends SetUp and skips the test
        // body, while TearDown still removes the scratch directory.
        const Result installed = RunCommand({"cmake", "--install", commandtest::BuildDir(), "--prefix", prefix_});
        ASSERT_EQ(installed.exitCode, 0) << "build every target before this test\n" << installed.err;
        elsewhere_ = scratch_ + "/elsewhere";
        std::filesystem::create_directories(elsewhere_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    std::string scratch_, prefix_, elsewhere_;
};

} // namespace

TEST_F(InstalledShow, HoldsTheProgramsDataLaunchersDesktopEntryAndIcon)
{
    for (const char* file : {"bin/kelvara", "bin/kelvara-capture", "bin/kelvara-lwinfo", "libexec/kelvara/kelvara",
                             "libexec/kelvara/kelvara-capture", "share/kelvara/tsv_kel.mp3",
                             "share/kelvara/tsv_kel.nfo", "share/kelvara/data/loading.jpg",
                             "share/applications/kelvara.desktop", "share/icons/hicolor/scalable/apps/kelvara.svg"})
        EXPECT_TRUE(std::filesystem::exists(prefix_ + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(prefix_ + "/share/kelvara/contact_sheet.png"));
}

TEST_F(InstalledShow, TheCaptureLauncherRunsFromAnyDirectoryAndWritesWhereItWasAsked)
{
    // "shots" is relative on purpose: it must land in the caller's directory, even though the
    // launcher has to find the data elsewhere. With no --fps given, 1 s is frame 60, so this also
    // pins the default rate at 60.
    const Result result = RunCommand({prefix_ + "/bin/kelvara-capture", "--at", "1", "--out", "shots"}, elsewhere_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(elsewhere_ + "/shots/frame-000060.png"));
}

TEST_F(InstalledShow, TheShowLauncherStartsTheShowInItsDataDirectoryWhereverTheTreeWasMoved)
{
    // The show itself needs a screen: a stand-in program reports where it was started and how.
    const std::string moved = scratch_ + "/moved";
    // After the rename, the path given at install time no longer exists, so a launcher with that
    // path written into it would fail here.
    std::filesystem::rename(prefix_, moved);
    const std::string program = moved + "/libexec/kelvara/kelvara";
    std::filesystem::remove(program);
    // The stream is a temporary, closed at the end of the statement, so the script is complete
    // before it is run. A file made this way has no execute permission, hence the chmod.
    std::ofstream(program) << "#!/bin/sh\npwd -P\necho \"$@\"\n";
    chmod(program.c_str(), 0755);
    const Result result = RunCommand({moved + "/bin/kelvara", "one", "two words"}, elsewhere_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // canonical resolves symbolic links in the temporary path just as pwd -P does in the script;
    // otherwise a linked temporary directory would make the two differ. The second line shows that
    // the launcher passes its arguments on.
    EXPECT_EQ(result.out, std::filesystem::canonical(moved + "/share/kelvara").string() + "\none two words\n");
}

TEST(DebianPackage, HoldsTheInstalledTreeUnderUsrAndDeclaresWhatItNeeds)
{
    // Without the packaging tools the test counts as skipped, not failed.
    if (!commandtest::HaveProgram("cpack") || !commandtest::HaveProgram("dpkg-deb"))
        GTEST_SKIP() << "cpack and dpkg-deb are needed";
    const std::string dir = commandtest::MakeScratchDirectory("deb");
    const Result built =
        RunCommand({"cpack", "-G", "DEB", "--config", commandtest::BuildDir() + "/CPackConfig.cmake", "-B", dir});
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    std::string package;
    // cpack also leaves its working directory under dir, so the package is picked by its
    // extension; other entries keep the path found so far.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        package = entry.path().extension() == ".deb" ? entry.path().string() : package;
    ASSERT_FALSE(package.empty());

    // The listing ends each line with the path, so the newline in the names below makes the match
    // exact at the end: "./usr/bin/kelvara\n" is not satisfied by kelvara-capture.
    const std::string contents = RunCommand({"dpkg-deb", "-c", package}).out;
    for (const char* file :
         {"./usr/bin/kelvara\n", "./usr/bin/kelvara-capture\n", "./usr/bin/kelvara-lwinfo\n",
          "./usr/libexec/kelvara/kelvara\n", "./usr/libexec/kelvara/kelvara-capture\n",
          "./usr/share/kelvara/tsv_kel.mp3\n", "./usr/share/kelvara/data/logo.jpg\n",
          "./usr/share/applications/kelvara.desktop\n", "./usr/share/icons/hicolor/scalable/apps/kelvara.svg\n"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;

    const std::string depends = RunCommand({"dpkg-deb", "-f", package, "Depends"}).out;
    // A substring search, since the field may add a version condition after each name and lists
    // further packages.
    for (const char* library :
         {"libsdl2-2.0-0", "libepoxy0", "libjpeg62-turbo", "libgtk-3-0", "libpng16-16", "libmpg123-0"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    // For a single field dpkg-deb prints the bare value and a newline. The comparison is exact, so
    // a second suggested package would fail it.
    EXPECT_EQ(RunCommand({"dpkg-deb", "-f", package, "Suggests"}).out, "ffmpeg\n");
    EXPECT_EQ(RunCommand({"dpkg-deb", "-f", package, "Package"}).out, "kelvara\n");
    std::filesystem::remove_all(dir);
}

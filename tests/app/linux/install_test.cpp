// The installed tree and the Debian package: the launchers start the programs on the show's
// data from any working directory, wherever the tree was put; the package holds the programs,
// the data, the desktop entry and icon, and names what they need.
#include "app/command_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using commandtest::Result;
using commandtest::RunCommand;

namespace {

// Every test installs the build again into its own prefix_ and TearDown deletes it, so a test may
// rename the tree or overwrite a program in it without spoiling the next one.
class InstalledShow : public testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = commandtest::MakeScratchDirectory("install");
        prefix_ = scratch_ + "/prefix";
        // cmake --install copies what is already built and builds nothing, so a missing target
        // fails here. The fatal assertion keeps the test body from running, while TearDown still
        // clears the folder.
        const Result installed = RunCommand({"cmake", "--install", commandtest::BuildDir(), "--prefix", prefix_});
        ASSERT_EQ(installed.exitCode, 0) << "build every target before this test\n" << installed.err;
        // A sibling of the prefix, so a launcher that relied on its working directory would not
        // find the show's data from here.
        elsewhere_ = scratch_ + "/elsewhere";
        std::filesystem::create_directories(elsewhere_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    // scratch_ holds the other two, and the tree a test moves aside, so removing it clears
    // everything.
    std::string scratch_, prefix_, elsewhere_;
};

} // namespace

TEST_F(InstalledShow, HoldsTheProgramsDataLaunchersDesktopEntryAndIcon)
{
    for (const char* file :
         {"bin/kelvara", "bin/kelvara-capture", "bin/kelvara-lwinfo", "libexec/kelvara/kelvara",
          "libexec/kelvara/kelvara-capture", "share/kelvara/tsv_kel.mp3", "share/kelvara/tsv_kel.nfo",
          "share/kelvara/data/loading.jpg", "share/applications/kelvara.desktop",
          "share/icons/hicolor/scalable/apps/kelvara.svg", "share/metainfo/kelvara.metainfo.xml",
          "share/man/man6/kelvara.6.gz", "share/man/man1/kelvara-capture.1.gz", "share/man/man1/kelvara-lwinfo.1.gz",
          "share/doc/kelvara/copyright", "share/doc/kelvara/changelog.Debian.gz"})
        EXPECT_TRUE(std::filesystem::exists(prefix_ + "/" + file)) << file;
    // The loop above only proves that files are present; this one has to stay out of the installed
    // tree.
    EXPECT_FALSE(std::filesystem::exists(prefix_ + "/share/kelvara/contact_sheet.png"));
}

TEST_F(InstalledShow, TheDesktopEntryMetadataAndManualPagesPassTheirValidators)
{
    // Each validator runs where it is installed (lintian, desktop-file-utils, appstream, man-db).
    // Each says a hint or warning on the stream given: that fails as an error does (appstreamcli
    // exits with 3 on a warning).
    enum Says { Nothing, OnStdout, OnStderr };
    // The stream named in says must be empty as well as the exit code 0. The manual pages use
    // stderr because man prints the formatted page itself on stdout.
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        Says says;
    } checks[] = {
        {"desktop-file-validate", {prefix_ + "/share/applications/kelvara.desktop"}, OnStdout},
        {"appstreamcli", {"validate", "--no-net", prefix_ + "/share/metainfo/kelvara.metainfo.xml"}, Nothing},
        {"man", {"--warnings", "-l", prefix_ + "/share/man/man6/kelvara.6.gz"}, OnStderr},
        {"man", {"--warnings", "-l", prefix_ + "/share/man/man1/kelvara-capture.1.gz"}, OnStderr},
        {"man", {"--warnings", "-l", prefix_ + "/share/man/man1/kelvara-lwinfo.1.gz"}, OnStderr},
    };
    int ran = 0;
    for (const auto& check : checks) {
        if (!commandtest::HaveProgram(check.program))
            continue;
        std::vector<std::string> command = {check.program};
        command.insert(command.end(), check.arguments.begin(), check.arguments.end());
        // With cat as its pager man cannot stop and wait for a key, and the fixed width and locale
        // keep its warnings the same on every terminal.
        const Result result = RunCommand(command, "", {"MANPAGER=cat", "MANWIDTH=80", "LC_ALL=C.UTF-8"});
        EXPECT_EQ(result.exitCode, 0) << check.arguments.back() << "\n" << result.out << result.err;
        if (check.says != Nothing) {
            EXPECT_EQ(check.says == OnStdout ? result.out : result.err, "") << check.arguments.back();
        }
        ++ran;
    }
    // A missing validator is passed over, so the test counts as skipped only when not one check
    // ran.
    if (ran == 0)
        GTEST_SKIP() << "no validator is installed (apt-get install desktop-file-utils appstream man-db)";
}

TEST_F(InstalledShow, TheCaptureLauncherRunsFromAnyDirectoryAndWritesWhereItWasAsked)
{
    // The relative shots folder must resolve against the caller's directory, not the data
    // directory. Second 1 is expected as frame 60, hence frame-000060.png.
    const Result result = RunCommand({prefix_ + "/bin/kelvara-capture", "--at", "1", "--out", "shots"}, elsewhere_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(elsewhere_ + "/shots/frame-000060.png"));
}

TEST_F(InstalledShow, TheShowLauncherStartsTheShowInItsDataDirectoryWhereverTheTreeWasMoved)
{
    // The show itself needs a screen: a stand-in program reports where it was started and how.
    const std::string moved = scratch_ + "/moved";
    // Renaming after the install breaks any launcher that has the install prefix written into it.
    std::filesystem::rename(prefix_, moved);
    const std::string program = moved + "/libexec/kelvara/kelvara";
    std::filesystem::remove(program);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the launcher runs it.
    std::ofstream(program) << "#!/bin/sh\npwd -P\necho \"$@\"\n";
    chmod(program.c_str(), 0755);
    const Result result = RunCommand({moved + "/bin/kelvara", "one", "two words"}, elsewhere_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
    // too. echo joins its arguments with single spaces, which gives the second line.
    EXPECT_EQ(result.out, std::filesystem::canonical(moved + "/share/kelvara").string() + "\none two words\n");
}

TEST(DebianPackage, HoldsTheInstalledTreeUnderUsrAndDeclaresWhatItNeeds)
{
    if (!commandtest::HaveProgram("cpack") || !commandtest::HaveProgram("dpkg-deb"))
        GTEST_SKIP() << "cpack and dpkg-deb are needed";
    const std::string dir = commandtest::MakeScratchDirectory("deb");
    // -B puts the package, and cpack's working files, in the scratch folder instead of the build
    // tree.
    const Result built =
        RunCommand({"cpack", "-G", "DEB", "--config", commandtest::BuildDir() + "/CPackConfig.cmake", "-B", dir}, "",
                   {"DEBFULLNAME=Pat Packager", "DEBEMAIL=pat@example.net"});
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    std::string package;
    // Entries with another extension leave the path found so far as it is, so package stays empty
    // only when no .deb was made.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        package = entry.path().extension() == ".deb" ? entry.path().string() : package;
    ASSERT_FALSE(package.empty());

    // The listing has one entry per line with the path last. The newline ending each name searched
    // for pins the end of the path: without it ./usr/bin/kelvara would also be found in
    // ./usr/bin/kelvara-capture.
    const std::string contents = RunCommand({"dpkg-deb", "-c", package}).out;
    for (const char* file :
         {"./usr/bin/kelvara\n", "./usr/bin/kelvara-capture\n", "./usr/bin/kelvara-lwinfo\n",
          "./usr/libexec/kelvara/kelvara\n", "./usr/libexec/kelvara/kelvara-capture\n",
          "./usr/share/kelvara/tsv_kel.mp3\n", "./usr/share/kelvara/data/logo.jpg\n",
          "./usr/share/applications/kelvara.desktop\n", "./usr/share/icons/hicolor/scalable/apps/kelvara.svg\n"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;

    // Searched by substring, since a version condition or a suffix may follow each library's name
    // in this field.
    const std::string depends = RunCommand({"dpkg-deb", "-f", package, "Depends"}).out;
    for (const char* library :
         {"libsdl2-2.0-0", "libepoxy0", "libjpeg62-turbo", "libgtk-3-0", "libpng16-16", "libmpg123-0"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    // Compared whole, so a second suggested package would fail; dpkg-deb ends the value with a
    // newline.
    EXPECT_EQ(RunCommand({"dpkg-deb", "-f", package, "Suggests"}).out, "ffmpeg\n");
    EXPECT_EQ(RunCommand({"dpkg-deb", "-f", package, "Package"}).out, "kelvara\n");
    // Built with DEBFULLNAME and DEBEMAIL set, the package names whoever built it.
    EXPECT_EQ(RunCommand({"dpkg-deb", "-f", package, "Maintainer"}).out, "Pat Packager <pat@example.net>\n");
    for (const char* file : {"./usr/share/doc/kelvara/copyright\n", "./usr/share/doc/kelvara/changelog.Debian.gz\n",
                             "./usr/share/man/man6/kelvara.6.gz\n", "./usr/share/metainfo/kelvara.metainfo.xml\n"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;

    if (commandtest::HaveProgram("lintian")) {
        // A limit of 0 makes lintian print every occurrence of a tag. Its exit code is not looked
        // at: the lines on stdout decide.
        const Result lint = RunCommand({"lintian", "--tag-display-limit", "0", package});
        // Errors and warnings fail; information tags (I:) and lintian's own notes do not.
        std::istringstream lines(lint.out);
        // rfind from position 0 can match only at the start, so a line that merely contains "E: "
        // further on passes.
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
    }
    std::filesystem::remove_all(dir);
}

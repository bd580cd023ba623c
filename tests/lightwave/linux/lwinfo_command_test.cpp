// The kelvara-lwinfo command as a scene author runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lightwave/fixture_files.h"
#include "support/lws_text.h"

static std::string QlnSlashed(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

using ::testing::HasSubstr;

namespace {

struct CommandRun {
    int exitCode = -1;
    std::string output; // stdout and stderr, or what streams says
};

// Runs the command with the given streams caught: both by default, "2>/dev/null" for standard
// output alone, "2>&1 >/dev/null" for standard error alone.
CommandRun Lwinfo(const std::string& arguments, const std::string& streams = "2>&1")
{
    const char* show = std::getenv("KELVARA_SHOW_DIR");
    CommandRun run;
    if (!show)
        return run;
    const std::string command = "'" + std::string(show) + "/kelvara-lwinfo' " + arguments + " " + streams;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LwinfoCommand, ReportsAnObjectAndTheSceneThatUsesIt)
{
    ASSERT_NE(std::getenv("KELVARA_SHOW_DIR"), nullptr) << "run through ctest, which sets it";
    FixtureDir dir("lwinfo_fixtures");
    const std::string object = dir.Write("tri.lwo", TriangleObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "Paint"));
    const std::string scene =
        dir.Write("tri.lws", LwsText({("LoadObject " + object).c_str(), "", "ShowCamera", "TargetObject 1", ""}));
    const CommandRun lwo = Lwinfo("'" + object + "'");
    EXPECT_EQ(lwo.exitCode, 0) << lwo.output;
    EXPECT_THAT(lwo.output, HasSubstr("points 3, polygons 1 making 1 triangle (1 of 3 vertices)"));
    EXPECT_THAT(lwo.output, HasSubstr("surface 1 \"Paint\": colour 200 100 50"));
    EXPECT_THAT(lwo.output, HasSubstr("mesh: 3 vertices, 1 triangles"));
    const CommandRun lws = Lwinfo("'" + scene + "'");
    EXPECT_EQ(lws.exitCode, 0) << lws.output;
    EXPECT_THAT(lws.output, HasSubstr("node 1 camera lws_camera_0, parent -, target lws_obj_0"));
    // An object that does not load keeps its item number: the camera still looks at item 2.
    const std::string gap = dir.Write(
        "gap.lws",
        LwsText({"LoadObject gone.lwo", "", ("LoadObject " + object).c_str(), "", "ShowCamera", "TargetObject 2", ""}));
    const CommandRun gapped = Lwinfo("'" + gap + "'");
    EXPECT_EQ(gapped.exitCode, 0) << gapped.output;
    EXPECT_THAT(gapped.output, HasSubstr("node 2 camera lws_camera_0, parent -, target lws_obj_1"));
    EXPECT_THAT(gapped.output, HasSubstr("1 object item(s) stand as null items"));
}

TEST(LwinfoCommand, UnreadableFilesExitWithOneAndSayWhy)
{
    ASSERT_NE(std::getenv("KELVARA_SHOW_DIR"), nullptr) << "run through ctest, which sets it";
    FixtureDir dir("lwinfo_fixtures");
    LwobWriter lwo2("LWO2");
    lwo2.Begin("TAGS").Str("Default").End();
    const std::string newer = QlnSlashed(dir.Write("newer.lwo", lwo2.Bytes()));
    const std::string version3 = QlnSlashed(dir.Write("version3.lws", LwsLines({"LWSC", "3", "", "FirstFrame 1"})));
    const std::string notes = QlnSlashed(dir.Write("notes.lws", std::string("LoadObject a.lwo\n")));
    const struct {
        std::string argument;
        std::string message;
    } cases[] = {
        {"missing.lwo", "cannot read the file: missing.lwo: not found"},
        {newer,
         "cannot read the object: " + newer + ": LWO2 objects (LightWave 6 and later) are not supported: only LWOB"},
        {version3,
         "cannot read the scene: " + version3 + ": scene version 3 is not supported: only LightWave 5 scenes (LWSC 1)"},
        {notes, notes + " is neither a LightWave object (an IFF FORM file) nor a LightWave scene"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Lwinfo("'" + c.argument + "'");
        EXPECT_EQ(run.exitCode, 1) << c.argument;
        EXPECT_THAT(run.output, HasSubstr(c.message));
    }
    const std::string folder = notes.substr(0, notes.rfind('/')) + "/objects/";
    std::filesystem::create_directories(folder);
    for (const std::string& argument : {folder, folder.substr(0, folder.size() - 1)}) {
        const CommandRun run = Lwinfo("'" + argument + "'");
        EXPECT_EQ(run.exitCode, 1) << argument;
        EXPECT_EQ(run.output, "kelvara-lwinfo: cannot read the file: " + argument + ": is a directory\n");
    }
    // Misuse is said on standard error with exit 2; asking for help is not misuse.
    for (const char* misuse : {"", "-x", "--helpme", "a.lwo b.lwo", "--help a.lwo"}) {
        const CommandRun run = Lwinfo(misuse, "2>&1 >/dev/null");
        EXPECT_EQ(run.exitCode, 2) << misuse;
        EXPECT_THAT(run.output, HasSubstr("usage: kelvara-lwinfo FILE")) << misuse;
    }
    const CommandRun help = Lwinfo("--help", "2>/dev/null");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("usage: kelvara-lwinfo FILE"));
}

// Files are told apart by their content, not their names; the report says what each polygon
// size made, levels in per cent, flags in hex, and whether each texture picture loads.
TEST(LwinfoCommand, ReportsByContentWithTrianglesLevelsAndPictures)
{
    ASSERT_NE(std::getenv("KELVARA_SHOW_DIR"), nullptr) << "run through ctest, which sets it";
    FixtureDir dir("lwinfo_fixtures");
    LwobWriter w;
    w.Begin("PNTS").Vec(0, 0, 0).Vec(1, 0, 0).Vec(1, 1, 0).Vec(0, 1, 0).Vec(0.5f, 1.5f, 0).End();
    w.Begin("SRFS").Str("Wood").Str("Paint").End();
    w.Begin("POLS").Polygon({0, 1, 2, 3}, 1).Polygon({0, 1, 2, 4, 3}, 1).Polygon({0, 1, 2}, 2).End();
    w.Begin("SURF").Str("Wood").Begin("FLAG", true).U16(0x104).End().Begin("DIFF", true).U16(128).End();
    w.Begin("CTEX", true).Str("Planar Image Map").End().Begin("TFLG", true).U16(4).End();
    w.Begin("TIMG", true).Str("nowhere\\wood.jpg").End().End();
    w.Begin("SURF").Str("Paint").Begin("CTEX", true).Str("Planar Image Map").End();
    w.Begin("TIMG", true).Str("paint.jpg").End().End();
    const std::string object = dir.Write("box.dat", w.Bytes());
    dir.Write("paint.jpg", std::string("not a picture"));
    const CommandRun run = Lwinfo("'" + object + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr("polygons 3 making 6 triangles (1 of 3 vertices, 1 of 4 vertices, 1 of 5 vertices)"));
    EXPECT_THAT(run.output, HasSubstr("flags 0x104"));
    EXPECT_THAT(run.output, HasSubstr("diffuse 50 %"));
    EXPECT_THAT(run.output, HasSubstr("flags 0x4 (axis Z)"));
    const std::string folder = QlnSlashed(object).substr(0, QlnSlashed(object).rfind('/') + 1);
    EXPECT_THAT(run.output,
                HasSubstr("image \"nowhere\\wood.jpg\": does not load: nowhere/wood.jpg: not found (nor as " + folder
                          + "wood.jpg)"));
    EXPECT_THAT(run.output, HasSubstr("image \"paint.jpg\": does not load: " + folder + "paint.jpg: not a JPEG file"));
    EXPECT_THAT(run.output, HasSubstr("mesh: 5 vertices, 6 triangles"));
    // The mesh is built as the show builds it, warning of each picture once.
    EXPECT_THAT(run.output,
                HasSubstr("kelvara-lwinfo: warning: " + QlnSlashed(object) + ": texture image nowhere/wood.jpg"));
}

} // namespace

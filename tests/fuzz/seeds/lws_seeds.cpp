// LWS seeds: scenes with every keyword the reader knows, envelopes, parents, pivots, morphs and
// fog, the lines LightWave writes that the reader passes over, the layouts of later versions,
// each with CR LF, LF and CR line ends; and text shapes for the tokenizer.
#include <string>

#include "seeds/seed.h"

namespace {

using Lines = std::vector<std::string>;

struct LineEnd {
    const char* suffix;
    const char* end;
};

const LineEnd kLineEnds[] = {{"_crlf", "\r\n"}, {"_lf", "\n"}, {"_cr", "\r"}};

std::string Join(const Lines& lines, const char* end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// An envelope of one channel: count lines, value and spline line per key, end behaviour.
void Envelope(Lines& l, int channels, int keys, int end)
{
    l.push_back("(envelope)");
    l.push_back(std::to_string(channels));
    l.push_back(std::to_string(keys));
    for (int k = 0; k < keys; ++k) {
        std::string values;
        for (int c = 0; c < channels; ++c)
            values += std::to_string(k * 2 + c) + ".5 ";
        l.push_back(values);
        l.push_back(std::to_string(k * 15) + " " + std::to_string(k % 2) + " 0.5 -0.25 " + std::to_string(k % 3 - 1)
                    + ".0");
    }
    l.push_back("End " + std::to_string(end));
}

void Keyword(Lines& l, const std::string& line, int channels, int keys, int end)
{
    l.push_back(line + " ");
    l.back() += "(envelope)";
    Lines envelope;
    Envelope(envelope, channels, keys, end);
    l.insert(l.end(), envelope.begin() + 1, envelope.end());
}

void Motion(Lines& l, const std::string& keyword, int keys, int end, const std::string& indent = "")
{
    l.push_back(keyword + " (unnamed)");
    l.push_back(indent + "9");
    l.push_back(indent + std::to_string(keys));
    for (int k = 0; k < keys; ++k) {
        l.push_back(indent + std::to_string(k) + " " + std::to_string(k * 2) + " -" + std::to_string(k) + " "
                    + std::to_string(k * 30) + " 0 " + std::to_string(k * 5) + " 1 1." + std::to_string(k) + " 1");
        l.push_back(indent + std::to_string(k * 20) + " 0 0.0 0.0 0.0");
    }
    l.push_back("EndBehavior " + std::to_string(end));
}

// Every keyword the reader knows, most of them in both the value and the envelope form.
Lines FullScene()
{
    Lines l = {"LWSC",
               "1",
               "",
               "FirstFrame 1",
               "LastFrame 120",
               "FrameStep 1",
               "FramesPerSecond 30",
               "AmbientColor 255 255 255"};
    Keyword(l, "AmbIntensity", 1, 3, 1);
    l.push_back("FogType 1");
    l.push_back("FogColor 10 20 30");
    l.push_back("FogMinDist 10");
    Keyword(l, "FogMaxDist", 1, 2, 2);
    Keyword(l, "FogMinAmount", 1, 1, 0);
    l.push_back("FogMaxAmount 1");
    l.push_back("");
    l.push_back("LoadObject Objects\\square.lwo");
    Motion(l, "ObjectMotion", 3, 1);
    l.insert(l.end(), {"PivotPoint 0 1 0", "UnseenByCamera 1", "UnseenByRays 1", "UnaffectedByFog 1", ""});
    l.push_back("LoadObject Objects\\textured.lwo");
    Motion(l, "ObjectMotion", 1, 2);
    l.insert(l.end(), {"ParentObject 1", "Metamorph 0.5", "MorphTarget 1", "MorphSurfaces 1", ""});
    l.push_back("LoadObject Objects\\details.lwo");
    Keyword(l, "Metamorph", 1, 2, 1);
    l.insert(l.end(), {"MorphTarget 2", "MorphSurfaces 0", "ParentObject 4", ""});
    l.push_back("AddNullObject Pivot");
    Motion(l, "ObjectMotion", 2, 1);
    l.insert(l.end(), {"ParentObject 1", "PivotPoint 1 0 0", "Metamorph 1", "UnseenByCamera 0", ""});
    for (int type = 0; type < 3; ++type) {
        l.push_back("AddLight");
        Motion(l, "LightMotion", 2, 1);
        l.insert(l.end(), {"ParentObject " + std::to_string(type + 1), "TargetObject 2", "LightColor 255 200 100"});
        Keyword(l, "LgtIntensity", 1, 2, 1);
        l.insert(l.end(), {"LightType " + std::to_string(type), "LightFalloff 1"});
        Keyword(l, "ConeAngle", 1, 2, 1);
        l.push_back("EdgeAngle 5");
        Keyword(l, "LightRange", 1, 2, 0);
        l.push_back("");
    }
    l.push_back("AddLight");
    l.insert(l.end(), {"LgtIntensity 0.8", "LightType 2", "ConeAngle 30", "LightRange 40", "LightFalloff 0"});
    Keyword(l, "EdgeAngle", 1, 1, 1);
    l.push_back("");
    l.push_back("ShowCamera");
    Motion(l, "CameraMotion", 4, 1);
    l.push_back("TargetObject 2");
    Keyword(l, "ZoomFactor", 1, 2, 1);
    l.push_back("");
    return l;
}

// The shape LightWave 5 writes: indented key lines and the many lines the reader passes over.
Lines LightWave5Scene()
{
    Lines l = {"LWSC",          "1",           "", "FirstFrame 1",
               "LastFrame 60",  "FrameStep 1", "", "LoadObject Objects\\Hall.lwo",
               "ShowObject 6 7"};
    Motion(l, "ObjectMotion", 2, 1, "  ");
    l.insert(l.end(), {"ShadowOptions 7", "", "LoadObject Objects\\Brazier.lwo", "ShowObject 6 7"});
    Motion(l, "ObjectMotion", 1, 1, "  ");
    l.insert(l.end(),
             {"ObjDissolve (envelope)", "  1", "  1", "  0.5", "  0 0 0.0 0.0 0.0", "  EndBehavior 1", "ParentObject 1",
              "ShadowOptions 7", "", "AmbientColor 255 255 255", "AmbIntensity 0.250000", "", "AddLight",
              "LightName Light", "ShowLight 0 7"});
    Motion(l, "LightMotion", 1, 1, "  ");
    l.insert(l.end(),
             {"LightColor 255 255 255", "LgtIntensity 1.000000", "LightType 0", "ShadowType 1", "", "ShowCamera 1 2"});
    Motion(l, "CameraMotion", 2, 1, "  ");
    l.insert(l.end(),
             {"ZoomFactor 3.200000",
              "RenderMode 2",
              "RayTraceEffects 0",
              "Resolution 1",
              "Letterbox 0",
              "PixelAspectRatio 0",
              "SegmentMemory 2200000",
              "Antialiasing 0",
              "AdaptiveSampling 1",
              "FilmSize 2",
              "FieldRendering 0",
              "MotionBlur 0",
              "DepthOfField 0",
              "",
              "SolidBackdrop 1",
              "BackdropColor 0 0 0",
              "FogType 0",
              "DitherIntensity 1",
              "AnimatedDither 0",
              "",
              "ViewMode 5",
              "GridSize 1.0",
              "ShowMotionPath 1",
              ""});
    return l;
}

// The layout of later versions: channels in braces, layers, a version the reader does not know.
Lines LaterVersionScene(int version)
{
    return {"LWSC",
            std::to_string(version),
            "",
            "FirstFrame 0",
            "LastFrame 60",
            "FrameStep 1",
            "FramesPerSecond 29.97",
            "",
            "LoadObjectLayer 1 Objects/box.lwo",
            "ShowObject 6 2",
            "ObjectMotion",
            "NumChannels 9",
            "Channel 0",
            "{ Envelope",
            "  2",
            "  Key 0 0 0 0 0 0 0 0 0",
            "  Key 1 2 0 0 0 0 0 0 0",
            "  Behaviors 1 1",
            "}",
            "Channel 1",
            "{ Envelope",
            "  1",
            "  Key 0 0 0 0 0 0 0 0 0",
            "  Behaviors 1 1",
            "}",
            "",
            "AmbientColor 1 1 1",
            "AmbientIntensity 0.25",
            "",
            "AddLight 2",
            "LightName Light",
            "LightMotion",
            "NumChannels 9",
            "LightColor 1 1 1",
            "LightIntensity 1",
            "LightType 1",
            "",
            "AddCamera 30000000",
            "CameraName Camera",
            "CameraMotion",
            "NumChannels 6",
            "ZoomFactor 3.2",
            "",
            "Antialiasing 1",
            "FogType 0",
            ""};
}

// Parents and targets in chains, cycles, to themselves and past the items there are; morphs
// onto each other and onto nothing.
Lines Relations()
{
    Lines l = {"LWSC", "1", ""};
    const int parents[] = {2, 3, 1, 4, 0, -1, 99, 2147483647};
    const int morphs[] = {2, 1, 3, 0, 9, -2, 1, 5};
    for (int i = 0; i < 8; ++i) {
        l.push_back("LoadObject Objects\\part" + std::to_string(i) + ".lwo");
        l.push_back("ParentObject " + std::to_string(parents[i]));
        l.push_back("Metamorph 0." + std::to_string(i));
        l.push_back("MorphTarget " + std::to_string(morphs[i]));
        l.push_back("MorphSurfaces " + std::to_string(i % 2));
        l.push_back("");
    }
    l.insert(l.end(),
             {"AddNullObject Null", "ParentObject 10", "", "AddNullObject Self", "ParentObject 10", "", "AddLight",
              "ParentObject 11",    "TargetObject 11", "", "AddLight",           "TargetObject 0",  "", "ShowCamera",
              "TargetObject 3",     "ParentObject 1",  "", "ShowCamera",         "TargetObject 12", ""});
    return l;
}

// Envelopes of every channel count, many keys and every end behaviour; the last one is cut off.
Lines Envelopes()
{
    Lines l = {"LWSC", "1", "", "FirstFrame 0", "LastFrame 300"};
    Keyword(l, "AmbIntensity", 0, 2, 0);
    l.insert(l.end(), {"FogType 2"});
    Keyword(l, "FogMinDist", 4, 3, 1);
    Keyword(l, "FogMaxDist", 9, 20, 2);
    Keyword(l, "FogMaxAmount", 12, 2, 1);
    l.push_back("");
    l.push_back("AddNullObject Spinner");
    Motion(l, "ObjectMotion", 12, 2);
    l.push_back("");
    l.push_back("ShowCamera");
    Motion(l, "CameraMotion", 0, 1);
    l.push_back("ZoomFactor (envelope)");
    l.insert(l.end(), {"1", "40", "3.2", "0 0 0.0 0.0 0.0", "2.0"});
    return l;
}

// Lines out of order and out of shape: fog lines before any FogType, keywords in other cases,
// tabs, missing values, an item block running into the end of the file.
Lines OddLines()
{
    return {"LWSC",
            "1",
            "",
            "FogColor 1 2 3",
            "FogMinDist 5",
            "FogMaxDist (envelope)",
            "1",
            "1",
            "5",
            "0 0 0 0 0",
            "End 1",
            "fogtype\t3",
            "FOGCOLOR 255",
            "FirstFrame",
            "LastFrame -5",
            "FrameStep 0",
            "FramesPerSecond 1e39",
            "AmbientColor 300 -20 nan",
            "\tLoadObject\tObjects\\tab.lwo",
            "PivotPoint 1",
            "ObjectMotion (unnamed)",
            "9",
            "1",
            "1 2 3",
            "",
            "ShowCamera",
            "ZoomFactor",
            "CameraMotion",
            "TargetObject",
            "",
            "AddLight",
            "LightType 7",
            "LightFalloff",
            "ConeAngle -90",
            "LightColor"};
}

} // namespace

Seeds LwsSeeds()
{
    struct Scene {
        const char* name;
        Lines lines;
    };
    const Scene scenes[] = {{"full", FullScene()},
                            {"lightwave5", LightWave5Scene()},
                            {"version3", LaterVersionScene(3)},
                            {"version5", LaterVersionScene(5)},
                            {"relations", Relations()},
                            {"envelopes", Envelopes()},
                            {"odd_lines", OddLines()}};
    Seeds seeds;
    for (const Scene& scene : scenes)
        for (const LineEnd& end : kLineEnds)
            seeds.push_back(TextSeed(std::string(scene.name) + end.suffix + ".lws", Join(scene.lines, end.end)));
    seeds.push_back(TextSeed("header_only.lws", "LWSC\r\n1\r\n"));
    return seeds;
}

Seeds TokenizerSeeds()
{
    Seeds seeds = LwsSeeds();
    static const char kMixed[] = "A B\r\nC\n\nD\r\r\n\tE  F \0G\n";
    seeds.push_back({"mixed.txt", std::vector<uint8_t>(kMixed, kMixed + sizeof kMixed - 1)});
    seeds.push_back(TextSeed("numbers.txt",
                             "1e39 -1e39 nan inf -0 0x1F 2147483648 -2147483649 +3 .5 5. 1e-45 "
                             "007 1,5 --2 3e 12abc\n"));
    seeds.push_back(TextSeed("long_line.txt",
                             "FirstFrame " + std::string(700, '7') + "\r\n" + std::string(300, 'x') + " "
                                 + std::string(600, 'y') + "\r\n"));
    seeds.push_back(TextSeed("blank_lines.txt", "\r\n\r\n  \r\n\t\t\n\r\r\n"));
    seeds.push_back(TextSeed("no_line_end.txt", "LoadObject a.lwo"));
    return seeds;
}

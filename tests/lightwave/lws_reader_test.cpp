#include "lightwave/lws_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/load_failure.h"
#include "support/lws_text.h"

namespace {

struct Parsed {
    QlnLwsReader* reader = new QlnLwsReader;
    bool ok = false;
    ~Parsed() { reader->Release(); }
    QlnLwsScene& scene() { return *reader->Scene(); }
};

void Parse(Parsed& out, const std::string& text)
{
    // An exact-size heap copy, so the sanitizer build sees any read past the end.
    std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    out.ok = out.reader->ReadMemory(copy.get(), static_cast<int32_t>(text.size()), "data\\scenes\\test.lws");
}

TEST(LwsReader, FirstFrameAloneKeepsEveryOtherDefault)
{
    Parsed p;
    Parse(p, LwsText({"FirstFrame 10"}));
    ASSERT_TRUE(p.ok);
    EXPECT_FLOAT_EQ(p.scene().firstFrame, 10);
    EXPECT_FLOAT_EQ(p.scene().lastFrame, 200);
    EXPECT_FLOAT_EQ(p.scene().frameStep, 1);
    EXPECT_FLOAT_EQ(p.scene().framesPerSecond, 30);
    EXPECT_FLOAT_EQ(p.scene().ambientIntensity, 1);
    EXPECT_EQ(p.scene().fog.Get(), nullptr);
    EXPECT_EQ(p.scene().allItems.Count(), 0);
}

TEST(LwsReader, KeywordWithoutArgumentKeepsTheDefault)
{
    Parsed p;
    Parse(p, LwsText({"FirstFrame", "LastFrame", "AmbientColor 1", "FogType"}));
    ASSERT_TRUE(p.ok);
    EXPECT_FLOAT_EQ(p.scene().firstFrame, 1);
    EXPECT_FLOAT_EQ(p.scene().lastFrame, 200);
    EXPECT_FLOAT_EQ(p.scene().ambientColour.r, 1);
    EXPECT_FLOAT_EQ(p.scene().ambientColour.g, 255);
    ASSERT_NE(p.scene().fog.Get(), nullptr);
    EXPECT_EQ(p.scene().fog->fogType, 0);
}

TEST(LwsReader, EnvelopeWordIsComparedWithoutCase)
{
    Parsed p;
    Parse(p,
          LwsText({"AmbIntensity (ENVELOPE)", "1", "2", "0.25", "0 0 0.0 0.0 0.0", "0.75", "30 0 0.5 0.25 -0.5",
                   "EndBehavior 2", "LastFrame 90"}));
    ASSERT_TRUE(p.ok);
    const QlnLwsMotion* envelope = p.scene().ambientIntensityEnvelope.Get();
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->ValuesPerKey(), 1);
    ASSERT_EQ(envelope->KeyCount(), 2);
    EXPECT_FLOAT_EQ(envelope->Key(1).values[0], 0.75f);
    EXPECT_FLOAT_EQ(envelope->Key(1).frame, 30);
    EXPECT_FLOAT_EQ(envelope->Key(1).tension, 0.5f);
    EXPECT_FLOAT_EQ(envelope->Key(1).continuity, 0.25f);
    EXPECT_FLOAT_EQ(envelope->Key(1).bias, -0.5f);
    EXPECT_EQ(envelope->endBehaviour, 2);
    EXPECT_FLOAT_EQ(p.scene().lastFrame, 90); // the block ended where it should

    Parsed value;
    Parse(value, LwsText({"AmbIntensity 0.5"}));
    EXPECT_FLOAT_EQ(value.scene().ambientIntensity, 0.5f);
    EXPECT_EQ(value.scene().ambientIntensityEnvelope.Get(), nullptr);
}

TEST(LwsReader, FogLinesNeedAFogTypeFirst)
{
    Parsed p;
    Parse(p,
          LwsText({"FogColor 10 20 30", "FogMinDist (envelope)", "1", "1", "LastFrame 77", "0 0 0 0 0", "End 1",
                   "FogType 1", "FogColor 10 20 30", "FogMaxDist 50"}));
    ASSERT_TRUE(p.ok);
    const QlnLwsFog* fog = p.scene().fog.Get();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->fogType, 1);
    EXPECT_FLOAT_EQ(fog->colour.r, 10);
    EXPECT_FLOAT_EQ(fog->colour.g, 20);
    EXPECT_FLOAT_EQ(fog->colour.b, 30);
    EXPECT_FLOAT_EQ(fog->colour.a, 255);
    EXPECT_FLOAT_EQ(fog->maxDistance, 50);
    EXPECT_FLOAT_EQ(fog->minDistance, 1);
    EXPECT_EQ(fog->minDistanceEnvelope.Get(), nullptr);
    // The envelope lines after the ignored fog line were read at the top level.
    EXPECT_FLOAT_EQ(p.scene().lastFrame, 77);
}

TEST(LwsReader, ANewFogTypeDropsTheEarlierFog)
{
    Parsed p;
    Parse(p, LwsText({"FogType 1", "FogMinDist 3", "FogType 2"}));
    EXPECT_EQ(p.scene().fog->fogType, 2);
    EXPECT_FLOAT_EQ(p.scene().fog->minDistance, 1);
}

TEST(LwsReader, ItemsKeepFileOrderAndGeneratedNames)
{
    Parsed p;
    Parse(p,
          LwsText({"LoadObject a.lwo", "", "LoadObject b.lwo", "", "AddLight", "", "ShowCamera", "",
                   "AddNullObject Pivot", ""}));
    ASSERT_TRUE(p.ok);
    const char* expected[] = {"lws_obj_0", "lws_obj_1", "lws_light_0", "lws_camera_0", "lws_null_0"};
    const int32_t kinds[] = {kQlnLwsObject, kQlnLwsObject, kQlnLwsLight, kQlnLwsCamera, kQlnLwsNull};
    ASSERT_EQ(p.scene().allItems.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(p.scene().allItems[i]->Name(), expected[i]);
        EXPECT_EQ(p.scene().allItems[i]->GetType(), kinds[i]);
    }
    EXPECT_EQ(p.scene().objects.Count(), 2);
    EXPECT_EQ(p.scene().lights.Count(), 1);
    EXPECT_EQ(p.scene().cameras.Count(), 1);
    EXPECT_EQ(p.scene().nulls.Count(), 1);
    EXPECT_EQ(p.scene().objects[1]->fileName, "b.lwo");
}

TEST(LwsReader, ParentLinesCountInLightBlocksButNotInCameraBlocks)
{
    Parsed p;
    Parse(p,
          LwsText({"ShowCamera", "ParentObject 2", "TargetObject 3", "", "AddLight", "ParentObject 4",
                   "TargetObject -1", "LightColor 255 128 0", "LightType 2", "LightFalloff 1", ""}));
    const QlnLwsCamera* camera = p.scene().cameras[0];
    const QlnLwsLight* light = p.scene().lights[0];
    EXPECT_EQ(camera->parentNumber, 0);
    EXPECT_EQ(camera->targetNumber, 3);
    EXPECT_FLOAT_EQ(camera->zoomFactor, 3.2f);
    EXPECT_EQ(light->parentNumber, 4);
    EXPECT_EQ(light->targetNumber, -1); // stored as read
    EXPECT_FLOAT_EQ(light->colour.g, 128);
    EXPECT_FLOAT_EQ(light->colour.a, 255);
    EXPECT_EQ(light->lightType, 2);
    EXPECT_TRUE(light->falloff);
}

TEST(LwsReader, MetamorphReadsTwoLinesPositionallyInObjectsOnly)
{
    Parsed p;
    Parse(p,
          LwsText({"LoadObject a.lwo", "Metamorph 0.5", "Whatever 3", "Anything 1", "", "AddNullObject",
                   "Metamorph 0.5", "ParentObject 1", "UnseenByCamera 1", ""}));
    const QlnLwsObject* object = p.scene().objects[0];
    ASSERT_NE(object->morph.Get(), nullptr);
    EXPECT_FLOAT_EQ(object->morph->amount, 0.5f);
    EXPECT_EQ(object->morph->targetNumber, 3);
    EXPECT_TRUE(object->morph->morphSurfaces);
    const QlnLwsNull* null = p.scene().nulls[0];
    EXPECT_EQ(null->parentNumber, 1);
    EXPECT_TRUE(null->unseenByCamera);
}

TEST(LwsReader, MotionBlockReadsTwoLinesPerKeyThenTheEndLine)
{
    Parsed p;
    Parse(p,
          LwsText({"LoadObject a.lwo", "ObjectMotion (unnamed)", "9", "2", "1 2 3 90 45 10 2 2 2", "0 0 0.0 0.0 0.0",
                   "4 5 6 0 0 0 1 1 1", "60 1 0.5 0.0 0.0", "EndBehavior 2", "ParentObject 7", "PivotPoint 1 2 3",
                   "UnseenByRays 1", "UnaffectedByFog 1", ""}));
    const QlnLwsObject* object = p.scene().objects[0];
    ASSERT_NE(object->positionMotion.Get(), nullptr);
    const QlnLwsMotion& rotation = *object->rotationMotion.Get();
    const QlnLwsMotion& scale = *object->scaleMotion.Get();
    ASSERT_EQ(rotation.KeyCount(), 2);
    EXPECT_FLOAT_EQ(object->positionMotion->Key(1).values[2], 6);
    EXPECT_FLOAT_EQ(rotation.Key(0).values[0], 90); // heading first, as in the file
    EXPECT_FLOAT_EQ(rotation.Key(0).values[1], 45);
    EXPECT_FLOAT_EQ(scale.Key(0).values[2], 2);
    EXPECT_FLOAT_EQ(scale.Key(1).frame, 60);
    EXPECT_EQ(scale.Key(1).linear, 1);
    EXPECT_FLOAT_EQ(scale.Key(1).tension, 0.5f);
    EXPECT_EQ(rotation.endBehaviour, 2);
    EXPECT_EQ(object->parentNumber, 7);
    EXPECT_FLOAT_EQ(object->pivot.y, 2);
    EXPECT_TRUE(object->unseenByRays);
    EXPECT_TRUE(object->unaffectedByFog);
    EXPECT_FALSE(object->unseenByCamera);
}

TEST(LwsReader, ShortMotionLinesFillZerosAndLongOnesAreCut)
{
    Parsed p;
    Parse(p,
          LwsText({"ShowCamera", "CameraMotion", "12", "1", "1 2 3 4 5 6 7 8 9 10 11 12", "0 0 0 0 0", "End 1", "",
                   "ShowCamera", "CameraMotion", "4", "1", "1 2 3 4", "0 0 0 0 0", "End 1", ""}));
    const QlnLwsCamera* full = p.scene().cameras[0];
    EXPECT_EQ(full->positionMotion->ValuesPerKey(), 3);
    EXPECT_FLOAT_EQ(full->rotationMotion->Key(0).values[2], 6);
    const QlnLwsCamera* shorter = p.scene().cameras[1];
    EXPECT_FLOAT_EQ(shorter->rotationMotion->Key(0).values[0], 4);
    EXPECT_FLOAT_EQ(shorter->rotationMotion->Key(0).values[1], 0);
}

TEST(LwsReader, ObjectFileNameIsItsOwnToken)
{
    Parsed p;
    Parse(p, LwsText({"LoadObject Objects\\Box.lwo extra", "", "LoadObject My Box.lwo", ""}));
    EXPECT_EQ(p.scene().objects[0]->fileName, "Objects\\Box.lwo");
    EXPECT_EQ(p.scene().objects[1]->fileName, "My");
}

TEST(LwsReader, LightRangeKeepsTheEnvelopeOfItsOwnLine)
{
    Parsed p;
    Parse(p,
          LwsText({"AddLight", "EdgeAngle (envelope)", "1", "1", "5", "0 0 0 0 0", "End 1", "LightRange (envelope)",
                   "1", "1", "99", "0 0 0 0 0", "End 1", "LgtIntensity 0.8", "ConeAngle 30", ""}));
    const QlnLwsLight* light = p.scene().lights[0];
    ASSERT_NE(light->rangeEnvelope.Get(), nullptr);
    EXPECT_FLOAT_EQ(light->rangeEnvelope->Key(0).values[0], 99);
    EXPECT_FLOAT_EQ(light->edgeAngleEnvelope->Key(0).values[0], 5);
    EXPECT_FLOAT_EQ(light->range, 256);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_FLOAT_EQ(light->coneAngle, 30);
}

TEST(LwsReader, ZoomFactorValueOrEnvelope)
{
    Parsed p;
    Parse(p,
          LwsText({"ShowCamera", "ZoomFactor 2.5", "", "ShowCamera", "ZoomFactor (envelope)", "1", "1", "4",
                   "0 0 0 0 0", "End 1", ""}));
    EXPECT_FLOAT_EQ(p.scene().cameras[0]->zoomFactor, 2.5f);
    ASSERT_NE(p.scene().cameras[1]->zoomEnvelope.Get(), nullptr);
    EXPECT_FLOAT_EQ(p.scene().cameras[1]->zoomEnvelope->Key(0).values[0], 4);
}

TEST(LwsReader, InputEndingInsideABlockStillAddsTheItem)
{
    Parsed p;
    Parse(
        p,
        LwsText({"LoadObject a.lwo", "ObjectMotion", "9", "5", "1 2 3 0 0 0 1 1 1", "0 0 0 0 0", "4 5 6 0 0 0 1 1 1"}));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.scene().objects.Count(), 1);
    // The key whose frame line is missing is dropped; the key count stops at the input.
    EXPECT_EQ(p.scene().objects[0]->positionMotion->KeyCount(), 1);
}

TEST(LwsReader, HostileCountsAreBoundedByTheInput)
{
    // A huge key count reads the rest of the input as keys, and no further.
    Parsed huge;
    Parse(huge,
          LwsText({"AmbIntensity (envelope)", "40", "2000000000", "1 2 3 4 5 6 7 8 9 10 11 12", "0 0 0 0 0",
                   "FirstFrame 5", "0 0 0 0 0", "LastFrame 9"}));
    ASSERT_TRUE(huge.ok);
    const QlnLwsMotion* ambient = huge.scene().ambientIntensityEnvelope.Get();
    EXPECT_EQ(ambient->ValuesPerKey(), kQlnLwsMaxKeyValues);
    EXPECT_EQ(ambient->KeyCount(), 2);
    EXPECT_FLOAT_EQ(ambient->Key(0).values[8], 9);
    EXPECT_FLOAT_EQ(huge.scene().firstFrame, 1); // swallowed as key values

    // Zero or negative counts give an envelope of one value per key and no keys.
    Parsed negative;
    Parse(negative,
          LwsText({"FogType 1", "FogMinDist (envelope)", "0", "-5", "End 3", "LoadObject x.lwo", "ObjectMotion", "-9",
                   "3", "a b c", "0 0 0 0 0"}));
    const QlnLwsMotion* fog = negative.scene().fog->minDistanceEnvelope.Get();
    EXPECT_EQ(fog->ValuesPerKey(), 1); // consumers read one value, so there is always one
    EXPECT_EQ(fog->KeyCount(), 0);
    EXPECT_EQ(fog->endBehaviour, 3);
    ASSERT_EQ(negative.scene().objects.Count(), 1);
    EXPECT_EQ(negative.scene().objects[0]->positionMotion->KeyCount(), 1);
    EXPECT_FLOAT_EQ(negative.scene().objects[0]->positionMotion->Key(0).values[0], 0);
}

TEST(LwsReader, LongTokensAreCut)
{
    const std::string longName(2000, 'n');
    Parsed p;
    Parse(p, LwsText({("LoadObject " + longName).c_str(), ""}));
    EXPECT_EQ(p.scene().objects[0]->fileName.size(), 511u);
}

// One scene of three items saved with each line-end convention: every item is read, and each
// block ends at its own empty line.
TEST(LwsReader, LfCrLfAndCrScenesReadAlike)
{
    const auto lines = {"LWSC",
                        "1",
                        "",
                        "FirstFrame 5",
                        "",
                        "LoadObject a.lwo",
                        "PivotPoint 0 1 0",
                        "",
                        "AddNullObject n",
                        "ParentObject 1",
                        "",
                        "ShowCamera",
                        "TargetObject 2",
                        "ZoomFactor 2",
                        "",
                        "LastFrame 90"};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        Parsed p;
        Parse(p, LwsLines(lines, end));
        const std::string what = "line end of " + std::to_string(std::strlen(end)) + " bytes";
        ASSERT_TRUE(p.ok) << what;
        ASSERT_EQ(p.scene().allItems.Count(), 3) << what;
        EXPECT_FLOAT_EQ(p.scene().objects[0]->pivot.y, 1) << what;
        EXPECT_EQ(p.scene().nulls[0]->parentNumber, 1) << what;
        EXPECT_EQ(p.scene().cameras[0]->targetNumber, 2) << what;
        EXPECT_FLOAT_EQ(p.scene().cameras[0]->zoomFactor, 2) << what;
        EXPECT_FLOAT_EQ(p.scene().firstFrame, 5) << what;
        EXPECT_FLOAT_EQ(p.scene().lastFrame, 90) << what; // read at the top level again
    }
}

// Only LightWave 5 scenes are read: a later version or a file without the header is refused,
// with the reason left in the load-failure record.
TEST(LwsReader, RefusesOtherVersionsAndFilesWithoutTheHeader)
{
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"LWSC 3", LwsLines({"LWSC", "3", "", "FirstFrame 1", "LoadObjectLayer 1 a.lwo", ""}),
         "scene version 3 is not supported: only LightWave 5 scenes (LWSC 1)"},
        {"LWSC 5 in LF", LwsLines({"LWSC", "5", ""}, "\n"),
         "scene version 5 is not supported: only LightWave 5 scenes (LWSC 1)"},
        {"plain text", "Just some notes\nLoadObject a.lwo\n\n", "not a LightWave scene (no LWSC header)"},
        {"no header", LwsLines({"FirstFrame 1", "LoadObject a.lwo", ""}), "not a LightWave scene (no LWSC header)"},
        {"header alone", LwsLines({"LWSC"}), "not a LightWave scene (no version after LWSC)"},
    };
    for (const Case& c : cases) {
        QlnClearLoadFailure();
        Parsed p;
        Parse(p, c.text);
        EXPECT_FALSE(p.ok) << c.what;
        EXPECT_EQ(p.reader->Scene(), nullptr) << c.what;
        EXPECT_EQ(QlnLastLoadFailure().Describe(), std::string("data/scenes/test.lws: ") + c.reason) << c.what;
    }
    Parsed lowerCase;
    Parse(lowerCase, LwsLines({"lwsc", "1", "", "FirstFrame 3"}));
    EXPECT_TRUE(lowerCase.ok);
}

TEST(LwsReader, EmptyOrMissingInputFails)
{
    Parsed empty;
    Parse(empty, "");
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.reader->Scene(), nullptr);
    QlnLwsReader* reader = new QlnLwsReader;
    EXPECT_FALSE(reader->Read(nullptr));
    EXPECT_FALSE(reader->Read("data\\no_such_scene.lws"));
    EXPECT_EQ(QlnLastLoadFailure().Describe(), "data/no_such_scene.lws: not found");
    reader->Release();
}

} // namespace

// The data tool's LightWave writers, read back with the show's own LWO and LWS readers: every
// field they write comes back as written.
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"

#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace datagen;

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

void ExpectVec(const QlnVector& actual, const LwVec& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Two surfaces (names of odd and even length, so SRFS and SURF pad one of them), every level,
// three texture blocks, triangles and a quad on both surfaces.
LwoObject SampleObject()
{
    LwoObject object;
    object.AddPoint(0, 0, 0);
    object.AddPoint(1.5f, -2.25f, 3.0e-7f);
    object.AddPoint(-123456.7f, 0.1f, 42);
    object.AddPoint({0.333333343f, -1, 1e20f});
    LwoSurface metal;
    metal.name = "Metal";
    metal.red = 10;
    metal.green = 128;
    metal.blue = 255;
    metal.flags = kLwoDoubleSided | kLwoAdditive | 4;
    metal.luminosity = 256;
    metal.diffuse = 200;
    metal.specular = 3;
    metal.reflection = 65535;
    metal.transparency = 0;
    metal.glossiness = 1024;
    LwoTexture colour;
    colour.image = "data\\metal.jpg";
    colour.flags = kLwoAxisY;
    colour.size = {2, 0.5f, 8};
    colour.centre = {-1, 0.25f, 3};
    LwoTexture reflection;
    reflection.slot = "RTEX";
    reflection.projection = "Spherical Image Map";
    reflection.image = "data\\env.jpg";
    reflection.flags = kLwoAxisX | 8;
    LwoTexture diffuse;
    diffuse.slot = "DTEX";
    diffuse.projection = "Cubic Image Map"; // no image: no TIMG sub-chunk
    metal.textures = {colour, reflection, diffuse};
    LwoSurface glow;
    glow.name = "Glow";
    const uint16_t first = object.AddSurface(metal);
    const uint16_t second = object.AddSurface(glow);
    object.AddPolygon({0, 1, 2}, first);
    object.AddPolygon({3, 2, 1, 0}, second);
    object.AddPolygon(std::vector<uint16_t>{2, 3, 0}, second);
    return object;
}

} // namespace

TEST(LwoWriter, WritesAnIffFormWhoseChunksHaveEvenSizes)
{
    const std::vector<uint8_t> bytes = EncodeLwo(SampleObject());
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FORM");
    EXPECT_EQ(BigEndian32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "LWOB");
    std::vector<std::string> chunks;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        chunks.emplace_back(bytes.begin() + at, bytes.begin() + at + 4);
        const uint32_t size = BigEndian32(bytes, at + 4);
        EXPECT_EQ(size % 2, 0u) << chunks.back();
        at += 8 + size;
        if (at >= bytes.size()) {
            EXPECT_EQ(at, bytes.size());
        }
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"PNTS", "SRFS", "POLS", "SURF", "SURF"}));
}

TEST(LwoWriter, EveryFieldComesBackThroughTheReader)
{
    const LwoObject written = SampleObject();
    const std::vector<uint8_t> bytes = EncodeLwo(written);
    auto* reader = new QlnLwoReader();
    ASSERT_TRUE(reader->ReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), "data\\sample.lwo"));
    const QlnLwoObject& read = *reader->Object();

    ASSERT_EQ(read.points.size(), written.Points().size());
    for (size_t i = 0; i < read.points.size(); ++i)
        ExpectVec(read.points[i], written.Points()[i]);

    ASSERT_EQ(read.polygons.size(), written.Polygons().size());
    for (size_t i = 0; i < read.polygons.size(); ++i) {
        const std::vector<uint16_t>& points = written.Polygons()[i].points;
        EXPECT_EQ(read.polygons[i].indices, std::vector<uint32_t>(points.begin(), points.end()));
        EXPECT_EQ(read.polygons[i].surface, written.Polygons()[i].surface);
        EXPECT_TRUE(read.polygons[i].details.empty());
    }

    ASSERT_EQ(read.surfaces.Count(), 2);
    const QlnLwoSurface& metal = *read.surfaces.At(0);
    EXPECT_STREQ(metal.Name(), "Metal");
    EXPECT_STREQ(read.surfaces.At(1)->Name(), "Glow");
    EXPECT_EQ(metal.colour.r, 10);
    EXPECT_EQ(metal.colour.g, 128);
    EXPECT_EQ(metal.colour.b, 255);
    EXPECT_EQ(metal.flags, 0x304u);
    EXPECT_EQ(metal.luminosity, 256);
    EXPECT_EQ(metal.diffuse, 200);
    EXPECT_EQ(metal.specular, 3);
    EXPECT_EQ(metal.reflection, 65535);
    EXPECT_EQ(metal.transparency, 0);
    EXPECT_EQ(metal.glossiness, 1024);

    const QlnLwoTexture* colour = metal.colourTexture.Get();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->projectionName, "Planar Image Map");
    EXPECT_TRUE(colour->HasImage());
    EXPECT_EQ(colour->imageName, "data\\metal.jpg");
    EXPECT_EQ(colour->flags, uint32_t(kLwoAxisY));
    ExpectVec(colour->size, {2, 0.5f, 8});
    ExpectVec(colour->centre, {-1, 0.25f, 3});
    const QlnLwoTexture* reflection = metal.reflectionTexture.Get();
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->projectionName, "Spherical Image Map");
    EXPECT_EQ(reflection->imageName, "data\\env.jpg");
    EXPECT_EQ(reflection->flags, 9u);
    ExpectVec(reflection->size, {1, 1, 1});
    const QlnLwoTexture* diffuse = metal.diffuseTexture.Get();
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(diffuse->projectionName, "Cubic Image Map");
    EXPECT_FALSE(diffuse->HasImage());

    const QlnLwoSurface& glow = *read.surfaces.At(1);
    EXPECT_EQ(glow.colour.r, 200);
    EXPECT_EQ(glow.flags, 0u);
    EXPECT_EQ(glow.luminosity, 0); // no level sub-chunk written: the reader's default
    EXPECT_EQ(glow.colourTexture.Get(), nullptr);
    reader->Release();
}

TEST(LwoWriter, RefusesWhatLwobCannotHold)
{
    const auto refused = [](void (*spoil)(LwoObject&)) {
        LwoObject object = SampleObject();
        spoil(object);
        return EncodeLwo(object).empty();
    };
    EXPECT_FALSE(refused([](LwoObject&) {}));
    EXPECT_TRUE(refused([](LwoObject& o) { o.AddPolygon({0, 1, 4}, 1); })); // no point 4
    EXPECT_TRUE(refused([](LwoObject& o) { o.AddPolygon({0, 1, 2}, 0); })); // surfaces count from 1
    EXPECT_TRUE(refused([](LwoObject& o) { o.AddPolygon({0, 1, 2}, 3); }));
    EXPECT_TRUE(refused([](LwoObject& o) { o.AddPolygon(std::vector<uint16_t>{}, 1); }));
    EXPECT_TRUE(refused([](LwoObject& o) {
        LwoSurface s;
        s.name = "Odd";
        LwoTexture t;
        t.slot = "CTEXX";
        s.textures = {t};
        o.AddSurface(s);
    }));
    EXPECT_FALSE(WriteLwo("/nonexistent-directory/x.lwo", SampleObject()));
}

namespace {

LwsEnvelope Envelope(std::vector<LwsEnvelopeKey> keys, int32_t end = 1)
{
    LwsEnvelope envelope;
    envelope.keys = std::move(keys);
    envelope.endBehaviour = end;
    return envelope;
}

LwsMotion TwoKeyMotion()
{
    LwsMotion motion;
    LwsMotionKey a;
    a.position = {1, -2.5f, 0.1f};
    a.rotation = {90, -45, 180};
    a.scale = {1, 2, 3};
    a.tension = 0.5f;
    a.continuity = -0.25f;
    a.bias = 1;
    LwsMotionKey b;
    b.frame = 60;
    b.position = {1e-6f, 1234.5f, -7};
    b.linear = true;
    motion.keys = {a, b};
    motion.endBehaviour = 2;
    return motion;
}

// Header values, an envelope at top level, an object with a parent, pivot, flags and an
// enveloped morph, a null, a camera with a target and a zoom envelope, a light with every
// setting, and fog with an envelope.
LwsScene SampleScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = 450;
    scene.frameStep = 2;
    scene.framesPerSecond = 25;
    scene.ambientColour = {10, 20, 30};
    scene.ambientIntensity = Envelope({{0, 0.5f}, {100, 1.25f, 0.1f, 0.2f, 0.3f, true}}, 0);
    LwsObject box;
    box.file = "data\\box.lwo";
    box.motion = TwoKeyMotion();
    scene.Add(box);
    LwsObject child;
    child.file = "data\\child.lwo";
    child.parent = 1;
    child.pivot = LwVec{0.5f, -1, 2};
    child.unseenByCamera = true;
    child.unseenByRays = true;
    child.unaffectedByFog = true;
    child.morph = LwsMorph{Envelope({{0, 0}, {30, 1}}), 1, true};
    scene.Add(child);
    LwsObject null;
    null.nullName = "Pivot";
    null.pivot = LwVec{3, 0, 0};
    scene.Add(null);
    LwsCamera camera;
    camera.target = 3;
    camera.zoom = Envelope({{0, 3.2f}, {20, 6.4f}});
    camera.motion = TwoKeyMotion();
    scene.Add(camera);
    LwsLight light;
    light.parent = 2;
    light.target = 1;
    light.colour = {255, 128, 0};
    light.intensity = 0.75f;
    light.type = 2;
    light.falloff = true;
    light.range = Envelope({{0, 10}, {50, 20}});
    light.coneAngle = 30.0f;
    light.edgeAngle = 5.0f;
    scene.Add(light);
    LwsObject morphed;
    morphed.file = "data\\morphed.lwo";
    morphed.morph = LwsMorph{0.25f, 2, false};
    scene.Add(morphed);
    LwsFog fog;
    fog.type = 1;
    fog.colour = {1, 2, 3};
    fog.minDistance = Envelope({{0, 10}, {10, 12}});
    fog.maxDistance = 50.0f;
    fog.minAmount = 0.125f;
    fog.maxAmount = 0.875f;
    scene.fog = fog;
    return scene;
}

void ExpectKeys(const QlnLwsMotion* motion, const LwsMotion& written, int part)
{
    ASSERT_NE(motion, nullptr);
    ASSERT_EQ(motion->KeyCount(), static_cast<int32_t>(written.keys.size()));
    EXPECT_EQ(motion->endBehaviour, written.endBehaviour);
    for (int32_t k = 0; k < motion->KeyCount(); ++k) {
        const QlnLwsKey& key = motion->Key(k);
        const LwsMotionKey& w = written.keys[static_cast<size_t>(k)];
        const LwVec& values = part == 0 ? w.position : part == 1 ? w.rotation : w.scale;
        ASSERT_EQ(key.values.size(), 3u);
        EXPECT_EQ(key.values[0], values.x);
        EXPECT_EQ(key.values[1], values.y);
        EXPECT_EQ(key.values[2], values.z);
        EXPECT_EQ(key.frame, static_cast<float>(w.frame));
        EXPECT_EQ(key.linear, w.linear ? 1 : 0);
        EXPECT_EQ(key.tension, w.tension);
        EXPECT_EQ(key.continuity, w.continuity);
        EXPECT_EQ(key.bias, w.bias);
    }
}

void ExpectEnvelope(const QlnLwsMotion* envelope, const LwsValue& written)
{
    ASSERT_NE(envelope, nullptr);
    ASSERT_TRUE(written.envelope.has_value());
    const LwsEnvelope& w = *written.envelope;
    EXPECT_EQ(envelope->ValuesPerKey(), 1);
    EXPECT_EQ(envelope->endBehaviour, w.endBehaviour);
    ASSERT_EQ(envelope->KeyCount(), static_cast<int32_t>(w.keys.size()));
    for (int32_t k = 0; k < envelope->KeyCount(); ++k) {
        const QlnLwsKey& key = envelope->Key(k);
        const LwsEnvelopeKey& e = w.keys[static_cast<size_t>(k)];
        EXPECT_EQ(key.values[0], e.value);
        EXPECT_EQ(key.frame, static_cast<float>(e.frame));
        EXPECT_EQ(key.linear, e.linear ? 1 : 0);
        EXPECT_EQ(key.tension, e.tension);
        EXPECT_EQ(key.continuity, e.continuity);
        EXPECT_EQ(key.bias, e.bias);
    }
}

} // namespace

TEST(LwsWriter, EveryFieldComesBackThroughTheReader)
{
    const LwsScene written = SampleScene();
    const std::string text = EncodeLws(written);
    ASSERT_FALSE(text.empty());
    auto* reader = new QlnLwsReader();
    ASSERT_TRUE(reader->ReadMemory(text.data(), static_cast<int32_t>(text.size()), "data\\sample.lws"));
    const QlnLwsScene& read = *reader->Scene();

    EXPECT_EQ(read.firstFrame, 0);
    EXPECT_EQ(read.lastFrame, 450);
    EXPECT_EQ(read.frameStep, 2);
    EXPECT_EQ(read.framesPerSecond, 25);
    EXPECT_EQ(read.ambientColour.r, 10);
    EXPECT_EQ(read.ambientColour.g, 20);
    EXPECT_EQ(read.ambientColour.b, 30);
    ExpectEnvelope(read.ambientIntensityEnvelope.Get(), written.ambientIntensity);

    ASSERT_EQ(read.allItems.Count(), 6);
    ASSERT_EQ(read.objects.Count(), 3);
    ASSERT_EQ(read.nulls.Count(), 1);
    ASSERT_EQ(read.cameras.Count(), 1);
    ASSERT_EQ(read.lights.Count(), 1);
    const char* names[] = {"lws_obj_0", "lws_obj_1", "lws_null_0", "lws_camera_0", "lws_light_0", "lws_obj_2"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(read.allItems.At(i)->Name(), names[i]);

    const QlnLwsObject& box = *read.objects.At(0);
    EXPECT_EQ(box.fileName, "data\\box.lwo");
    EXPECT_EQ(box.parentNumber, 0);
    ExpectKeys(box.positionMotion.Get(), TwoKeyMotion(), 0);
    ExpectKeys(box.rotationMotion.Get(), TwoKeyMotion(), 1);
    ExpectKeys(box.scaleMotion.Get(), TwoKeyMotion(), 2);
    ExpectVec(box.pivot, {0, 0, 0});
    EXPECT_FALSE(box.unseenByCamera || box.unseenByRays || box.unaffectedByFog);
    EXPECT_EQ(box.morph.Get(), nullptr);

    const QlnLwsObject& child = *read.objects.At(1);
    EXPECT_EQ(child.fileName, "data\\child.lwo");
    EXPECT_EQ(child.parentNumber, 1);
    ExpectVec(child.pivot, {0.5f, -1, 2});
    EXPECT_TRUE(child.unseenByCamera && child.unseenByRays && child.unaffectedByFog);
    ASSERT_NE(child.morph.Get(), nullptr);
    EXPECT_EQ(child.morph->targetNumber, 1);
    EXPECT_TRUE(child.morph->morphSurfaces);
    ExpectEnvelope(child.morph->amountEnvelope.Get(), std::get<LwsObject>(written.Items()[1]).morph->amount);
    ASSERT_NE(child.positionMotion.Get(), nullptr); // no keys given: one rest key
    EXPECT_EQ(child.positionMotion->KeyCount(), 1);
    EXPECT_EQ(child.scaleMotion->Key(0).values[0], 1);

    const QlnLwsObject& morphed = *read.objects.At(2);
    ASSERT_NE(morphed.morph.Get(), nullptr);
    EXPECT_EQ(morphed.morph->amount, 0.25f);
    EXPECT_EQ(morphed.morph->amountEnvelope.Get(), nullptr);
    EXPECT_EQ(morphed.morph->targetNumber, 2);
    EXPECT_FALSE(morphed.morph->morphSurfaces);

    ExpectVec(read.nulls.At(0)->pivot, {3, 0, 0});

    const QlnLwsCamera& camera = *read.cameras.At(0);
    EXPECT_EQ(camera.targetNumber, 3);
    ExpectKeys(camera.positionMotion.Get(), TwoKeyMotion(), 0);
    ExpectKeys(camera.rotationMotion.Get(), TwoKeyMotion(), 1);
    ExpectEnvelope(camera.zoomEnvelope.Get(), *std::get<LwsCamera>(written.Items()[3]).zoom);

    const QlnLwsLight& light = *read.lights.At(0);
    const LwsLight& lightWritten = std::get<LwsLight>(written.Items()[4]);
    EXPECT_EQ(light.parentNumber, 2);
    EXPECT_EQ(light.targetNumber, 1);
    EXPECT_EQ(light.colour.r, 255);
    EXPECT_EQ(light.colour.g, 128);
    EXPECT_EQ(light.colour.b, 0);
    EXPECT_EQ(light.intensity, 0.75f);
    EXPECT_EQ(light.intensityEnvelope.Get(), nullptr);
    EXPECT_EQ(light.lightType, 2);
    EXPECT_TRUE(light.falloff);
    ExpectEnvelope(light.rangeEnvelope.Get(), *lightWritten.range);
    EXPECT_EQ(light.coneAngle, 30);
    EXPECT_EQ(light.edgeAngle, 5);

    ASSERT_NE(read.fog.Get(), nullptr);
    EXPECT_EQ(read.fog->fogType, 1);
    EXPECT_EQ(read.fog->colour.r, 1);
    EXPECT_EQ(read.fog->colour.g, 2);
    EXPECT_EQ(read.fog->colour.b, 3);
    ExpectEnvelope(read.fog->minDistanceEnvelope.Get(), written.fog->minDistance);
    EXPECT_EQ(read.fog->maxDistance, 50);
    EXPECT_EQ(read.fog->minAmount, 0.125f);
    EXPECT_EQ(read.fog->maxAmount, 0.875f);
    reader->Release();
}

TEST(LwsWriter, EndsEveryLineWithCrLfAndEveryBlockWithAnEmptyLine)
{
    const std::string text = EncodeLws(SampleScene());
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare line feed at " << at;
    for (const char* block : {"LoadObject", "AddNullObject", "ShowCamera", "AddLight"}) {
        const size_t start = text.find(block);
        ASSERT_NE(start, std::string::npos) << block;
        EXPECT_NE(text.find("\r\n\r\n", start), std::string::npos) << block;
    }
}

TEST(LwsWriter, RefusesNamesTheReaderWouldCutOrMistakeForKeywords)
{
    for (const char* file : {"", "data\\two words.lwo", "AddLight", "loadobject"}) {
        LwsScene scene;
        LwsObject object;
        object.file = file;
        if (object.file.empty())
            object.nullName = "ShowCamera";
        scene.Add(object);
        EXPECT_TRUE(EncodeLws(scene).empty()) << "'" << file << "'";
    }
    LwsScene plain;
    LwsObject object;
    object.file = "data\\box.lwo";
    plain.Add(object);
    EXPECT_FALSE(EncodeLws(plain).empty());
}

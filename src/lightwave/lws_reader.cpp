#include "lightwave/lws_reader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "lightwave/log.h"
#include "platform/file.h"
#include "platform/load_failure.h"

namespace {

const char kTopLevelKeywords[] =
    "FirstFrame LastFrame FrameStep FramesPerSecond AmbientColor AmbIntensity FogType FogColor "
    "FogMinDist FogMaxDist FogMinAmount FogMaxAmount LoadObject AddNullObject ShowCamera AddLight";
enum TopLevel {
    kFirstFrame,
    kLastFrame,
    kFrameStep,
    kFramesPerSecond,
    kAmbientColor,
    kAmbIntensity,
    kFogType,
    kFogColor,
    kFogMinDist,
    kFogMaxDist,
    kFogMinAmount,
    kFogMaxAmount,
    kLoadObject,
    kAddNullObject,
    kShowCamera,
    kAddLight,
};

const char kObjectKeywords[] =
    "ObjectMotion ParentObject PivotPoint UnseenByCamera Metamorph UnseenByRays UnaffectedByFog";
enum ObjectLine {
    kObjectMotion,
    kObjectParent,
    kPivotPoint,
    kUnseenByCamera,
    kMetamorph,
    kUnseenByRays,
    kUnaffectedByFog
};

const char kCameraKeywords[] = "CameraMotion TargetObject ZoomFactor";
enum CameraLine { kCameraMotion, kCameraTarget, kZoomFactor };

const char kLightKeywords[] =
    "LightMotion ParentObject TargetObject LightColor LgtIntensity LightType LightFalloff ConeAngle "
    "EdgeAngle LightRange";
enum LightLine {
    kLightMotion,
    kLightParent,
    kLightTarget,
    kLightColor,
    kLgtIntensity,
    kLightType,
    kLightFalloff,
    kConeAngle,
    kEdgeAngle,
    kLightRange,
};

constexpr int kPositionValues = 3;

double D(float value) { return static_cast<double>(value); }

// Reads the two lines of one key: its values, then frame, linear, tension, continuity, bias.
struct KeyReader {
    QlnTokenizer& tokenizer;

    bool ReadValues(int32_t count, float* values, int32_t stored)
    {
        if (!tokenizer.ReadLine())
            return false;
        for (int32_t i = 0; i < count; ++i) {
            float v = 0;
            tokenizer.NextToken(kQlnTokenFloat, &v);
            if (i < stored)
                values[i] = v;
        }
        return true;
    }

    bool ReadSpline(QlnLwsKey& key)
    {
        if (!tokenizer.ReadLine())
            return false;
        int32_t frame = 0;
        tokenizer.NextToken(kQlnTokenInt, &frame);
        key.frame = static_cast<float>(frame);
        tokenizer.NextToken(kQlnTokenInt, &key.linear);
        tokenizer.NextToken(kQlnTokenFloat, &key.tension);
        tokenizer.NextToken(kQlnTokenFloat, &key.continuity);
        tokenizer.NextToken(kQlnTokenFloat, &key.bias);
        return true;
    }
};

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

} // namespace

bool QlnLwsReader::Read(const char* path)
{
    if (!path)
        return false;
    std::vector<uint8_t> file;
    if (!QlnReadWholeFile(path, file)) {
        QlnLightwaveLog("[LWS]: Unable to load scene '%s'", path);
        return false;
    }
    return ReadMemory(reinterpret_cast<const char*>(file.data()), static_cast<int32_t>(file.size()), path);
}

bool QlnLwsReader::ReadMemory(const char* text, int32_t size, const char* name)
{
    QlnTokenizer tokenizer;
    if (!text || size <= 0 || !tokenizer.SetText(text, size)) {
        QlnLightwaveLog("[LWS]: Unable to load scene '%s'", name ? name : "");
        QlnRecordLoadFailure(name, "the file is empty");
        return false;
    }
    tokenizer_ = &tokenizer;
    if (!ReadHeader(name)) {
        tokenizer_ = nullptr;
        return false;
    }
    SetName(name);
    QlnLwsScene* scene = new QlnLwsScene;
    scene_.Set(scene);
    scene->Release();
    QlnLightwaveLog("[LWS]: Loading scene '%s'", name ? name : "");
    while (tokenizer_->ReadLine())
        ReadTopLevelLine(tokenizer_->FindKeyword(kTopLevelKeywords));
    tokenizer_ = nullptr;
    return true;
}

// The first two lines: "LWSC", then the version. Only version 1 (LightWave 5) is read: later
// versions moved keywords and values to other lines, so reading them as version 1 would make
// a wrong scene without a word.
bool QlnLwsReader::ReadHeader(const char* name)
{
    if (!tokenizer_->ReadLine() || tokenizer_->TokenCount() < 1 || !QlnNamesEqual(tokenizer_->Token(0), "LWSC")) {
        QlnLightwaveLog("[LWS]: '%s' is not a LightWave scene", name ? name : "");
        QlnRecordLoadFailure(name, "not a LightWave scene (no LWSC header)");
        return false;
    }
    int32_t version = -1;
    if (!tokenizer_->ReadLine() || !tokenizer_->NextToken(kQlnTokenInt, &version)) {
        QlnLightwaveLog("[LWS]: '%s' is not a LightWave scene", name ? name : "");
        QlnRecordLoadFailure(name, "not a LightWave scene (no version after LWSC)");
        return false;
    }
    if (version != 1) {
        QlnLightwaveLog("[LWS]: Scene version %d of '%s' is not supported", version, name ? name : "");
        QlnRecordLoadFailure(
            name, "scene version " + std::to_string(version) + " is not supported: only LightWave 5 scenes (LWSC 1)");
        return false;
    }
    return true;
}

// Token readers: a missing token leaves the target as it was, so a keyword line without its
// arguments keeps the default.
void QlnLwsReader::SkipToken() { tokenizer_->NextToken(kQlnTokenString, nullptr); }
void QlnLwsReader::ReadInt(int32_t& out) { tokenizer_->NextToken(kQlnTokenInt, &out); }
void QlnLwsReader::ReadFloat(float& out) { tokenizer_->NextToken(kQlnTokenFloat, &out); }

void QlnLwsReader::ReadColour(QlnColor& out)
{
    ReadFloat(out.r);
    ReadFloat(out.g);
    ReadFloat(out.b);
    out.a = 255;
}

bool QlnLwsReader::ReadFlag()
{
    int32_t value = 0;
    ReadInt(value);
    return value != 0;
}

// Reads the next line and an int from it (after its first word when skipFirst); 0 when the
// line or the number is missing.
int32_t QlnLwsReader::ReadLineInt(bool skipFirst)
{
    int32_t value = 0;
    if (!tokenizer_->ReadLine())
        return value;
    if (skipFirst)
        SkipToken();
    ReadInt(value);
    return value;
}

QlnLwsReader::Value QlnLwsReader::ReadValueOrEnvelope(float& value, QlnRef<QlnLwsMotion>& envelope)
{
    char word[kQlnTextBufferSize];
    if (!tokenizer_->NextToken(kQlnTokenString, word))
        return Value::Missing;
    if (QlnNamesEqual(word, "(envelope)")) {
        QlnLwsMotion* motion = ReadEnvelope();
        envelope.Set(motion);
        motion->Release();
        return Value::Envelope;
    }
    tokenizer_->StepBack();
    ReadFloat(value);
    return Value::Number;
}

// An envelope: count lines, then two lines per key, then the end behaviour. Keys stop where
// the input ends, so a key count larger than the lines that follow costs nothing.
QlnLwsMotion* QlnLwsReader::ReadEnvelope()
{
    const int32_t channels = ReadLineInt(false);
    const int32_t keyCount = ReadLineInt(false);
    // Consumers take the first value, so an envelope keeps at least one and at most the
    // values a key can hold.
    const int32_t stored = Clamp(channels, 1, kQlnLwsMaxKeyValues);
    const int32_t read = Clamp(channels, 0, kQlnLwsMaxKeyValues);
    QlnLwsMotion* envelope = new QlnLwsMotion(stored);
    KeyReader keys{*tokenizer_};
    for (int32_t k = 0; k < keyCount; ++k) {
        QlnLwsKey& key = envelope->AddKey();
        if (!keys.ReadValues(read, key.values.data(), stored) || !keys.ReadSpline(key)) {
            envelope->RemoveLastKey();
            return envelope;
        }
    }
    if (tokenizer_->ReadLine()) {
        SkipToken();
        ReadInt(envelope->endBehaviour);
    }
    return envelope;
}

// An item motion: nine values per key, split into position, rotation and scale. A kind
// that does not keep one of the three passes null for it and its values are dropped.
void QlnLwsReader::ReadMotion(QlnRef<QlnLwsMotion>* position, QlnRef<QlnLwsMotion>* rotation,
                              QlnRef<QlnLwsMotion>* scale)
{
    const int32_t channels = Clamp(ReadLineInt(false), 0, kQlnLwsMaxKeyValues);
    const int32_t keyCount = ReadLineInt(false);
    QlnRef<QlnLwsMotion>* parts[3] = {position, rotation, scale};
    QlnLwsMotion* motions[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!parts[i])
            continue;
        motions[i] = new QlnLwsMotion(kPositionValues);
        parts[i]->Set(motions[i]);
        motions[i]->Release();
    }
    KeyReader keys{*tokenizer_};
    for (int32_t k = 0; k < keyCount; ++k) {
        float values[kQlnLwsMaxKeyValues] = {};
        QlnLwsKey spline;
        if (!keys.ReadValues(channels, values, kQlnLwsMaxKeyValues) || !keys.ReadSpline(spline))
            return;
        for (int i = 0; i < 3; ++i) {
            if (!motions[i])
                continue;
            QlnLwsKey& key = motions[i]->AddKey();
            key = spline;
            key.values.assign(values + 3 * i, values + 3 * i + 3);
        }
    }
    if (!tokenizer_->ReadLine())
        return;
    SkipToken();
    int32_t end = 1;
    ReadInt(end);
    for (QlnLwsMotion* motion : motions)
        if (motion)
            motion->endBehaviour = end;
}

void QlnLwsReader::ReadTopLevelLine(int keyword)
{
    QlnLwsScene& scene = *scene_.Get();
    switch (keyword) {
    case kFirstFrame:
        SkipToken();
        ReadFloat(scene.firstFrame);
        QlnLightwaveLog("[LWS]: First frame: %f", D(scene.firstFrame));
        break;
    case kLastFrame:
        SkipToken();
        ReadFloat(scene.lastFrame);
        QlnLightwaveLog("[LWS]: Last frame: %f", D(scene.lastFrame));
        break;
    case kFrameStep:
        SkipToken();
        ReadFloat(scene.frameStep);
        QlnLightwaveLog("[LWS]: Frame step: %f", D(scene.frameStep));
        break;
    case kFramesPerSecond:
        SkipToken();
        ReadFloat(scene.framesPerSecond);
        QlnLightwaveLog("[LWS]: Frames per second: %f", D(scene.framesPerSecond));
        break;
    case kAmbientColor:
        SkipToken();
        ReadColour(scene.ambientColour);
        QlnLightwaveLog("[LWS]: Ambient color r: %f, g: %f, b: %f", D(scene.ambientColour.r), D(scene.ambientColour.g),
                        D(scene.ambientColour.b));
        break;
    case kAmbIntensity:
        SkipToken();
        if (ReadValueOrEnvelope(scene.ambientIntensity, scene.ambientIntensityEnvelope) == Value::Envelope)
            QlnLightwaveLog("[LWS]: Found ambient intensity envelope");
        else
            QlnLightwaveLog("[LWS]: Ambient intensity: %f", D(scene.ambientIntensity));
        break;
    case kFogType: {
        SkipToken();
        int32_t type = 0;
        ReadInt(type);
        QlnLwsFog* fog = new QlnLwsFog(type);
        scene.fog.Set(fog);
        fog->Release();
        QlnLightwaveLog("[LWS]: Fog class: %d", type);
        break;
    }
    case kFogColor:
    case kFogMinDist:
    case kFogMaxDist:
    case kFogMinAmount:
    case kFogMaxAmount: ReadFogLine(keyword); break;
    case kLoadObject: ReadObjectBlock(); break;
    case kAddNullObject: ReadNullBlock(); break;
    case kShowCamera: ReadCameraBlock(); break;
    case kAddLight: ReadLightBlock(); break;
    default: break;
    }
}

// Fog lines apply to the fog of the latest FogType line; without one the line is ignored,
// and so are the lines of an envelope it announces (the top level meets them as unknown).
void QlnLwsReader::ReadFogLine(int keyword)
{
    QlnLwsFog* fog = scene_->fog.Get();
    if (!fog)
        return;
    SkipToken();
    struct Setting {
        float QlnLwsFog::*value;
        QlnRef<QlnLwsMotion> QlnLwsFog::*envelope;
        const char* envelopeLog;
        const char* valueLog;
    };
    static const Setting kSettings[] = {
        {&QlnLwsFog::minDistance, &QlnLwsFog::minDistanceEnvelope, "[LWS]: Fog minimum distance keyframe",
         "[LWS]: Fog minimum distance: %f"},
        {&QlnLwsFog::maxDistance, &QlnLwsFog::maxDistanceEnvelope, "[LWS]: Fog maximum distance keyframe",
         "[LWS]: Fog maximum distance: %f"},
        {&QlnLwsFog::minAmount, &QlnLwsFog::minAmountEnvelope, "[LWS]: Fog minimum amount keyframe",
         "[LWS]: Fog min amount: %f"},
        {&QlnLwsFog::maxAmount, &QlnLwsFog::maxAmountEnvelope, "[LWS]: Fog maximum amount keyframe",
         "[LWS]: Fog maximum amount: %f"},
    };
    if (keyword == kFogColor) {
        ReadColour(fog->colour);
        QlnLightwaveLog("[LWS]: Fog color r: %f, g: %f, b: %f", D(fog->colour.r), D(fog->colour.g), D(fog->colour.b));
        return;
    }
    const Setting& s = kSettings[keyword - kFogMinDist];
    if (ReadValueOrEnvelope(fog->*s.value, fog->*s.envelope) == Value::Envelope)
        QlnLightwaveLog(s.envelopeLog);
    else
        QlnLightwaveLog(s.valueLog, D(fog->*s.value));
}

void QlnLwsReader::AddItem(QlnLwsNode* item)
{
    scene_->allItems.Append(item);
    item->Release();
}

// The next line of an item block and its keyword; false at the empty line that ends the
// block (consumed) or at the end of the input.
bool QlnLwsReader::ReadBlockLine(const char* keywords, int& keyword)
{
    if (!tokenizer_->ReadLine() || tokenizer_->Line()[0] == 0)
        return false;
    keyword = tokenizer_->FindKeyword(keywords);
    if (keyword >= 0)
        SkipToken();
    return true;
}

namespace {

// The lines objects and nulls share; true when the line was one of them.
template <typename Item>
bool ReadPlacementLine(int keyword, Item& item, QlnTokenizer& tokenizer)
{
    switch (keyword) {
    case kObjectParent:
        tokenizer.NextToken(kQlnTokenInt, &item.parentNumber);
        QlnLightwaveLog("[LWS]: Parent indedx: %d", item.parentNumber);
        return true;
    case kPivotPoint:
        tokenizer.NextToken(kQlnTokenFloat, &item.pivot.x);
        tokenizer.NextToken(kQlnTokenFloat, &item.pivot.y);
        tokenizer.NextToken(kQlnTokenFloat, &item.pivot.z);
        QlnLightwaveLog("[LWS]: Pivot point x: %f, y: %f, z: %f", D(item.pivot.x), D(item.pivot.y), D(item.pivot.z));
        return true;
    default: break;
    }
    int32_t value = 0;
    switch (keyword) {
    case kUnseenByCamera:
        tokenizer.NextToken(kQlnTokenInt, &value);
        item.unseenByCamera = value != 0;
        if (item.unseenByCamera)
            QlnLightwaveLog("[LWS]: Object is unseen by camera");
        return true;
    case kUnseenByRays:
        tokenizer.NextToken(kQlnTokenInt, &value);
        item.unseenByRays = value != 0;
        if (item.unseenByRays)
            QlnLightwaveLog("[LWS]: Object is unseen by rays");
        return true;
    case kUnaffectedByFog:
        tokenizer.NextToken(kQlnTokenInt, &value);
        item.unaffectedByFog = value != 0;
        if (item.unaffectedByFog)
            QlnLightwaveLog("[LWS]: Object is unaffected by fog");
        return true;
    default: return false;
    }
}

} // namespace

void QlnLwsReader::ReadObjectBlock()
{
    QlnLwsObject* object = new QlnLwsObject;
    char name[32];
    std::snprintf(name, sizeof name, "lws_obj_%d", static_cast<int>(objectCounter_++));
    object->SetName(name);
    SkipToken();
    char fileName[kQlnTextBufferSize] = "";
    tokenizer_->NextToken(kQlnTokenString, fileName);
    object->fileName = fileName;
    QlnLightwaveLog("[LWS]: Loading object: '%s'", name);
    QlnLightwaveLog("[LWS]: Filename: '%s'", fileName);
    int keyword = -1;
    while (ReadBlockLine(kObjectKeywords, keyword)) {
        if (keyword == kObjectMotion) {
            ReadMotion(&object->positionMotion, &object->rotationMotion, &object->scaleMotion);
            QlnLightwaveLog("[LWS]: Reading object motion");
        } else if (keyword == kMetamorph) {
            ReadMorph(*object);
        } else {
            ReadPlacementLine(keyword, *object, *tokenizer_);
        }
    }
    scene_->objects.Append(object);
    AddItem(object);
}

// A Metamorph line and the two lines after it: target number and surface flag, each the
// second word of its line (the first words are not checked).
void QlnLwsReader::ReadMorph(QlnLwsObject& object)
{
    QlnLightwaveLog("[LWS]: Reading metamorph for current object");
    QlnLwsMorph* morph = new QlnLwsMorph;
    if (ReadValueOrEnvelope(morph->amount, morph->amountEnvelope) == Value::Envelope)
        QlnLightwaveLog("[LWS]: Reading morph keyframe");
    else
        QlnLightwaveLog("[LWS]: Morph value: %f", D(morph->amount));
    morph->targetNumber = ReadLineInt(true);
    QlnLightwaveLog("[LWS]: Morph target index: %d", morph->targetNumber);
    morph->morphSurfaces = ReadLineInt(true) != 0;
    if (morph->morphSurfaces)
        QlnLightwaveLog("[LWS]: Morphing surfaces enabled");
    object.morph.Set(morph);
    morph->Release();
}

void QlnLwsReader::ReadNullBlock()
{
    QlnLwsNull* null = new QlnLwsNull;
    char name[32];
    std::snprintf(name, sizeof name, "lws_null_%d", static_cast<int>(nullCounter_++));
    null->SetName(name);
    QlnLightwaveLog("[LWS]: Loading null object: '%s'", name);
    int keyword = -1;
    while (ReadBlockLine(kObjectKeywords, keyword)) {
        if (keyword == kObjectMotion) {
            ReadMotion(&null->positionMotion, &null->rotationMotion, &null->scaleMotion);
            QlnLightwaveLog("[LWS]: Reading object motion");
        } else if (keyword == kMetamorph) {
            QlnLightwaveLog("[LWS]: Morphing of null objects is not supported!!!");
        } else {
            ReadPlacementLine(keyword, *null, *tokenizer_);
        }
    }
    scene_->nulls.Append(null);
    AddItem(null);
}

void QlnLwsReader::ReadCameraBlock()
{
    QlnLwsCamera* camera = new QlnLwsCamera;
    char name[32];
    std::snprintf(name, sizeof name, "lws_camera_%d", static_cast<int>(cameraCounter_++));
    camera->SetName(name);
    QlnLightwaveLog("[LWS]: Adding camera: '%s'", name);
    int keyword = -1;
    while (ReadBlockLine(kCameraKeywords, keyword)) {
        switch (keyword) {
        case kCameraMotion:
            ReadMotion(&camera->positionMotion, &camera->rotationMotion, nullptr);
            QlnLightwaveLog("[LWS]: Reading camera motion");
            break;
        case kCameraTarget:
            ReadInt(camera->targetNumber);
            QlnLightwaveLog("[LWS]: Target index: %d", camera->targetNumber);
            break;
        case kZoomFactor:
            if (ReadValueOrEnvelope(camera->zoomFactor, camera->zoomEnvelope) == Value::Envelope)
                QlnLightwaveLog("[LWS]: Reading camera zoomfactor envelope");
            else
                QlnLightwaveLog("[LWS]: Camera zoom factor: %f", D(camera->zoomFactor));
            break;
        default: break;
        }
    }
    scene_->cameras.Append(camera);
    AddItem(camera);
}

void QlnLwsReader::ReadLightBlock()
{
    QlnLwsLight* light = new QlnLwsLight;
    char name[32];
    std::snprintf(name, sizeof name, "lws_light_%d", static_cast<int>(lightCounter_++));
    light->SetName(name);
    QlnLightwaveLog("[LWS]: Adding light: '%s'", name);
    int keyword = -1;
    while (ReadBlockLine(kLightKeywords, keyword)) {
        switch (keyword) {
        case kLightMotion:
            ReadMotion(&light->positionMotion, &light->rotationMotion, nullptr);
            QlnLightwaveLog("[LWS]: Reading light motion");
            break;
        case kLightParent:
            ReadInt(light->parentNumber);
            QlnLightwaveLog("[LWS]: Parent index: %d", light->parentNumber);
            break;
        case kLightTarget:
            ReadInt(light->targetNumber);
            QlnLightwaveLog("[LWS]: Target index: %d", light->targetNumber);
            break;
        case kLightColor:
            ReadColour(light->colour);
            QlnLightwaveLog("[LWS]: Light color r: %f, g: %f, b: %f", D(light->colour.r), D(light->colour.g),
                            D(light->colour.b));
            break;
        case kLgtIntensity:
            if (ReadValueOrEnvelope(light->intensity, light->intensityEnvelope) == Value::Envelope)
                QlnLightwaveLog("[LWS]: Reading light intensity envelope");
            else
                QlnLightwaveLog("[LWS]: Light intensity: %f", D(light->intensity));
            break;
        case kLightType:
            ReadInt(light->lightType);
            QlnLightwaveLog("[LWS]: Light class: %d", light->lightType);
            break;
        case kLightFalloff:
            light->falloff = ReadFlag();
            if (light->falloff)
                QlnLightwaveLog("[LWS]: Light is using falloff");
            break;
        case kConeAngle:
            if (ReadValueOrEnvelope(light->coneAngle, light->coneAngleEnvelope) == Value::Envelope)
                QlnLightwaveLog("[LWS]: Reading spotlight cone angle envelope");
            else
                QlnLightwaveLog("[LWS]: Spotlight cone angle: %f", D(light->coneAngle));
            break;
        case kEdgeAngle:
            if (ReadValueOrEnvelope(light->edgeAngle, light->edgeAngleEnvelope) == Value::Envelope)
                QlnLightwaveLog("[LWS]: Reading spotlight edge angle envelope");
            else
                QlnLightwaveLog("[LWS]: Spotlight edge angle: %f", D(light->edgeAngle));
            break;
        case kLightRange:
            if (ReadValueOrEnvelope(light->range, light->rangeEnvelope) == Value::Envelope)
                QlnLightwaveLog("[LWS]: Reading range envelope");
            else
                QlnLightwaveLog("[LWS]: Light range: %f", D(light->range));
            break;
        default: break;
        }
    }
    scene_->lights.Append(light);
    AddItem(light);
}

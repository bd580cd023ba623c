#include "lws_writer.h"

#include "file_io.h"

#include <array>
#include <cctype>
#include <charconv>

namespace datagen {

namespace {

constexpr const char* kTopLevelKeywords[] = {"FirstFrame",   "LastFrame",     "FrameStep",    "FramesPerSecond",
                                             "AmbientColor", "AmbIntensity",  "FogType",      "FogColor",
                                             "FogMinDist",   "FogMaxDist",    "FogMinAmount", "FogMaxAmount",
                                             "LoadObject",   "AddNullObject", "ShowCamera",   "AddLight"};

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

// One token the reader reads back as it stands and that cannot be mistaken for a keyword.
bool IsPlainToken(const std::string& token)
{
    if (token.empty() || token.size() >= 512)
        return false;
    for (char c : token)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0)
            return false;
    for (const char* keyword : kTopLevelKeywords)
        if (EqualsIgnoringCase(token, keyword))
            return false;
    return true;
}

// Scene text with CR LF line ends and numbers in their shortest exact form.
class LwsText {
public:
    LwsText& Word(const char* word)
    {
        Separate();
        text_ += word;
        return *this;
    }
    LwsText& Word(const std::string& word) { return Word(word.c_str()); }
    LwsText& Number(float value)
    {
        std::array<char, 32> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        Separate();
        text_.append(digits.data(), result.ptr);
        return *this;
    }
    LwsText& Int(int32_t value)
    {
        Separate();
        text_ += std::to_string(value);
        return *this;
    }
    LwsText& Vec(const LwVec& v) { return Number(v.x).Number(v.y).Number(v.z); }
    LwsText& Colour(const LwsColour& c) { return Number(c.red).Number(c.green).Number(c.blue); }
    // Ends the current line; an empty line closes a block.
    LwsText& End()
    {
        text_ += "\r\n";
        lineStart_ = true;
        return *this;
    }
    // Motion and envelope lines are indented as LightWave writes them.
    LwsText& Indent()
    {
        text_ += "  ";
        return *this;
    }

    std::string& Text() { return text_; }

private:
    void Separate()
    {
        if (!lineStart_)
            text_ += ' ';
        lineStart_ = false;
    }

    std::string text_;
    bool lineStart_ = true;
};

void WriteKeyTail(LwsText& out, int32_t frame, bool linear, float tension, float continuity, float bias)
{
    out.Indent().Int(frame).Int(linear ? 1 : 0).Number(tension).Number(continuity).Number(bias).End();
}

void WriteMotion(LwsText& out, const char* keyword, const LwsMotion& motion)
{
    out.Word(keyword).Word("(unnamed)").End();
    const std::vector<LwsMotionKey> rest(1);
    const std::vector<LwsMotionKey>& keys = motion.keys.empty() ? rest : motion.keys;
    out.Indent().Int(9).End();
    out.Indent().Int(static_cast<int32_t>(keys.size())).End();
    for (const LwsMotionKey& key : keys) {
        out.Indent().Vec(key.position).Vec(key.rotation).Vec(key.scale).End();
        WriteKeyTail(out, key.frame, key.linear, key.tension, key.continuity, key.bias);
    }
    out.Indent().Word("EndBehavior").Int(motion.endBehaviour).End();
}

// "keyword value" or "keyword (envelope)" with the envelope's block on the following lines.
void WriteValue(LwsText& out, const char* keyword, const LwsValue& value)
{
    out.Word(keyword);
    if (!value.envelope || value.envelope->keys.empty()) {
        out.Number(value.value).End();
        return;
    }
    const LwsEnvelope& envelope = *value.envelope;
    out.Word("(envelope)").End();
    out.Indent().Int(1).End();
    out.Indent().Int(static_cast<int32_t>(envelope.keys.size())).End();
    for (const LwsEnvelopeKey& key : envelope.keys) {
        out.Indent().Number(key.value).End();
        WriteKeyTail(out, key.frame, key.linear, key.tension, key.continuity, key.bias);
    }
    out.Indent().Word("EndBehavior").Int(envelope.endBehaviour).End();
}

void WriteFlag(LwsText& out, const char* keyword, bool set)
{
    if (set)
        out.Word(keyword).Int(1).End();
}

void WriteHeader(LwsText& out, const LwsScene& scene)
{
    out.Word("LWSC").End().Word("1").End().End();
    out.Word("FirstFrame").Number(scene.firstFrame).End();
    out.Word("LastFrame").Number(scene.lastFrame).End();
    out.Word("FrameStep").Number(scene.frameStep).End();
    out.Word("FramesPerSecond").Number(scene.framesPerSecond).End();
    out.Word("AmbientColor").Colour(scene.ambientColour).End();
    WriteValue(out, "AmbIntensity", scene.ambientIntensity);
    out.End();
}

bool WriteObject(LwsText& out, const LwsObject& object)
{
    const bool isNull = object.file.empty();
    if (!IsPlainToken(isNull ? object.nullName : object.file))
        return false;
    out.Word(isNull ? "AddNullObject" : "LoadObject").Word(isNull ? object.nullName : object.file).End();
    WriteMotion(out, "ObjectMotion", object.motion);
    if (object.parent != 0)
        out.Word("ParentObject").Int(object.parent).End();
    if (object.pivot)
        out.Word("PivotPoint").Vec(*object.pivot).End();
    WriteFlag(out, "UnseenByCamera", object.unseenByCamera);
    WriteFlag(out, "UnseenByRays", object.unseenByRays);
    WriteFlag(out, "UnaffectedByFog", object.unaffectedByFog);
    if (object.morph && !isNull) {
        WriteValue(out, "Metamorph", object.morph->amount);
        out.Word("MorphTarget").Int(object.morph->target).End();
        out.Word("MorphSurfaces").Int(object.morph->surfaces ? 1 : 0).End();
    }
    out.End();
    return true;
}

void WriteCamera(LwsText& out, const LwsCamera& camera)
{
    out.Word("ShowCamera").End();
    WriteMotion(out, "CameraMotion", camera.motion);
    if (camera.target != 0)
        out.Word("TargetObject").Int(camera.target).End();
    if (camera.zoom)
        WriteValue(out, "ZoomFactor", *camera.zoom);
    out.End();
}

void WriteLight(LwsText& out, const LwsLight& light)
{
    out.Word("AddLight").End();
    WriteMotion(out, "LightMotion", light.motion);
    if (light.parent != 0)
        out.Word("ParentObject").Int(light.parent).End();
    if (light.target != 0)
        out.Word("TargetObject").Int(light.target).End();
    out.Word("LightColor").Colour(light.colour).End();
    WriteValue(out, "LgtIntensity", light.intensity);
    out.Word("LightType").Int(light.type).End();
    WriteFlag(out, "LightFalloff", light.falloff);
    if (light.range)
        WriteValue(out, "LightRange", *light.range);
    if (light.coneAngle)
        WriteValue(out, "ConeAngle", *light.coneAngle);
    if (light.edgeAngle)
        WriteValue(out, "EdgeAngle", *light.edgeAngle);
    out.End();
}

void WriteFog(LwsText& out, const LwsFog& fog)
{
    out.Word("FogType").Int(fog.type).End();
    out.Word("FogColor").Colour(fog.colour).End();
    WriteValue(out, "FogMinDist", fog.minDistance);
    WriteValue(out, "FogMaxDist", fog.maxDistance);
    WriteValue(out, "FogMinAmount", fog.minAmount);
    WriteValue(out, "FogMaxAmount", fog.maxAmount);
    out.End();
}

} // namespace

int32_t LwsScene::Add(const LwsObject& object)
{
    items_.emplace_back(object);
    return static_cast<int32_t>(items_.size());
}

int32_t LwsScene::Add(const LwsCamera& camera)
{
    items_.emplace_back(camera);
    return static_cast<int32_t>(items_.size());
}

int32_t LwsScene::Add(const LwsLight& light)
{
    items_.emplace_back(light);
    return static_cast<int32_t>(items_.size());
}

std::string EncodeLws(const LwsScene& scene)
{
    LwsText out;
    WriteHeader(out, scene);
    for (const LwsScene::Item& item : scene.Items()) {
        if (const auto* object = std::get_if<LwsObject>(&item)) {
            if (!WriteObject(out, *object))
                return {};
        } else if (const auto* camera = std::get_if<LwsCamera>(&item)) {
            WriteCamera(out, *camera);
        } else {
            WriteLight(out, std::get<LwsLight>(item));
        }
    }
    if (scene.fog)
        WriteFog(out, *scene.fog);
    return std::move(out.Text());
}

bool WriteLws(const std::string& path, const LwsScene& scene)
{
    const std::string text = EncodeLws(scene);
    return !text.empty() && WriteFileText(path, text);
}

} // namespace datagen

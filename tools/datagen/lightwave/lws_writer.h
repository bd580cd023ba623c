// The LWS scene writer: the text of a LightWave 3 scene (header, objects, nulls, cameras and
// lights with their motions, envelopes and settings, fog) the way the show's scene reader reads
// it. Keys are TCB keys: a frame, the values, tension, continuity, bias and the linear flag.
#pragma once

#include "lwo_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace datagen {

// One key of an item motion: nine channels (position, heading pitch bank in degrees, scale).
struct LwsMotionKey {
    int32_t frame = 0;
    LwVec position{0, 0, 0};
    LwVec rotation{0, 0, 0}; // x heading, y pitch, z bank, degrees
    LwVec scale{1, 1, 1};
    float tension = 0, continuity = 0, bias = 0;
    bool linear = false;
};

// An item's motion; with no keys the writer gives it one rest key at frame 0.
struct LwsMotion {
    std::vector<LwsMotionKey> keys;
    int32_t endBehaviour = 1; // 0 reset, 1 stop, 2 repeat
};

struct LwsEnvelopeKey {
    int32_t frame = 0;
    float value = 0;
    float tension = 0, continuity = 0, bias = 0;
    bool linear = false;
};

// One channel over time; an envelope without keys is written as the constant of its value.
struct LwsEnvelope {
    std::vector<LwsEnvelopeKey> keys;
    int32_t endBehaviour = 1;
};

// A setting that is either a constant or written as "(envelope)" followed by its block.
struct LwsValue {
    float value = 0;
    std::optional<LwsEnvelope> envelope;

    LwsValue() = default;
    LwsValue(float v) : value(v) {}                 // NOLINT: a plain number reads naturally where a value goes
    LwsValue(const LwsEnvelope& e) : envelope(e) {} // NOLINT
};

struct LwsColour {
    float red = 255, green = 255, blue = 255; // 0..255
};

struct LwsMorph {
    LwsValue amount;
    int32_t target = 0; // item number of the target object
    bool surfaces = false;
};

// LoadObject (a file name without blanks) or, with an empty file name, AddNullObject.
struct LwsObject {
    std::string file;
    std::string nullName = "Null"; // the rest of an AddNullObject line; not read back
    LwsMotion motion;
    int32_t parent = 0; // item number, 0 = none
    std::optional<LwVec> pivot;
    bool unseenByCamera = false, unseenByRays = false, unaffectedByFog = false;
    std::optional<LwsMorph> morph; // objects only
};

struct LwsCamera {
    LwsMotion motion; // scale channels are written as 1 and not read
    int32_t target = 0;
    std::optional<LwsValue> zoom; // ZoomFactor; the reader's default is 3.2
};

struct LwsLight {
    LwsMotion motion;
    int32_t parent = 0, target = 0;
    LwsColour colour;
    LwsValue intensity{1.0f};
    int32_t type = 1; // LightWave: 0 distant, 1 point, 2 spot
    std::optional<LwsValue> range;
    std::optional<LwsValue> coneAngle, edgeAngle;
    bool falloff = false;
};

struct LwsFog {
    int32_t type = 1; // 0 none
    LwsColour colour{0, 0, 0};
    LwsValue minDistance{1.0f}, maxDistance{8.0f}, minAmount{0.0f}, maxAmount{1.0f};
};

class LwsScene {
public:
    float firstFrame = 1, lastFrame = 200, frameStep = 1, framesPerSecond = 30;
    LwsColour ambientColour;
    LwsValue ambientIntensity{1.0f};
    std::optional<LwsFog> fog;

    // Each returns the item number (from 1, in file order) that parents and targets name.
    int32_t Add(const LwsObject& object);
    int32_t Add(const LwsCamera& camera);
    int32_t Add(const LwsLight& light);

    using Item = std::variant<LwsObject, LwsCamera, LwsLight>;
    const std::vector<Item>& Items() const { return items_; }

private:
    std::vector<Item> items_;
};

// The scene's text. Lines end in CR LF: the reader takes LF LF as one line end, which would
// swallow the empty line that closes each block. Empty when the scene cannot be read back as
// written: an object file name or null name that is empty, holds a blank or is a keyword of the
// scene's top level (the reader classifies a line by any of its tokens).
std::string EncodeLws(const LwsScene& scene);
bool WriteLws(const std::string& path, const LwsScene& scene);

} // namespace datagen

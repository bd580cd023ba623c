// QlnLwsReader: reads a LightWave scene file (LWS text) into descriptor records and builds
// an engine scene from them: meshes, sprites, helpers, cameras, lights, channels, fog.
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "lightwave/lws_scene.h"
#include "platform/tokenizer.h"

class QlnScene;
class QlnImageLoader;
class QlnNode;
class QlnMesh;
class QlnSprite;
class QlnHelper;
class QlnCamera;
class QlnLight;
class QlnFog;
class QlnKeyframes;

class QlnLwsReader : public QlnNamedObject {
public:
    QlnLwsReader() = default;

    // True when the file could be read as a LightWave 5 scene ("LWSC" then version 1 on its
    // first two lines); every line it does not know is skipped. Otherwise the load failure is
    // recorded (load_failure.h).
    bool Read(const char* path);
    // Parses a file image in memory; name stands for the path (logs, second object path).
    bool ReadMemory(const char* text, int32_t size, const char* name);

    // Adds a node per item to scene (a null item, warned of, for an object whose file does not
    // load), links parents, targets and morphs, collects the roots, shifts mesh vertices by the
    // pivots, sets the fog and the bounds. False (nothing built) without a scene, a loader or a
    // successful Read.
    bool BuildScene(QlnScene* scene, QlnImageLoader* images);

    // The descriptors, or null before a successful Read.
    QlnLwsScene* Scene() const { return scene_.Get(); }

private:
    enum class Value { Missing, Number, Envelope };

    bool ReadHeader(const char* name);
    void ReadTopLevelLine(int keyword);
    void ReadFogLine(int keyword);
    void ReadObjectBlock();
    void ReadNullBlock();
    void ReadCameraBlock();
    void ReadLightBlock();
    void AddItem(QlnLwsNode* item);
    bool ReadBlockLine(const char* keywords, int& keyword);
    void ReadMorph(QlnLwsObject& object);

    void SkipToken();
    void ReadInt(int32_t& out);
    void ReadFloat(float& out);
    void ReadColour(QlnColor& out);
    bool ReadFlag();
    int32_t ReadLineInt(bool skipFirst);
    Value ReadValueOrEnvelope(float& value, QlnRef<QlnLwsMotion>& envelope);
    QlnLwsMotion* ReadEnvelope();
    void ReadMotion(QlnRef<QlnLwsMotion>* position, QlnRef<QlnLwsMotion>* rotation, QlnRef<QlnLwsMotion>* scale);

    QlnNode* BuildNode(QlnLwsNode* item);
    bool ReadObjectFile(const char* fileName, QlnMesh* mesh);
    QlnMesh* BuildMesh(const QlnLwsObject& object);
    QlnSprite* BuildSprite(const QlnLwsObject& object);
    QlnHelper* BuildHelper(const QlnLwsNull& item);
    QlnCamera* BuildCamera(const QlnLwsCamera& item);
    QlnLight* BuildLight(const QlnLwsLight& item);
    QlnFog* BuildFog(const QlnLwsFog& fog);
    void LinkParentsAndTargets();
    QlnNode* NodeByNumber(int32_t number) const;
    QlnNode* NodeAt(int32_t index) const;
    void LinkMorphs();
    void AddRoots();
    void ShiftPivots(QlnNode* node, QlnVector offset);

    QlnRef<QlnLwsScene> scene_;
    // The tokenizer over the file while ReadMemory runs.
    QlnTokenizer* tokenizer_ = nullptr;
    int32_t nullCounter_ = 0, objectCounter_ = 0, lightCounter_ = 0, cameraCounter_ = 0;
    QlnScene* target_ = nullptr;
    QlnImageLoader* images_ = nullptr;
};

// BuildScene of QlnLwsReader: engine nodes, channels and fog from the scene descriptors.
#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/keyframes.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "lightwave/log.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "lightwave/second_path.h"
#include "platform/load_failure.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kByteToUnit = 0.003921569f; // 1 / 255
const char kLinkError[] = "WEROWEIIIIIIIIIIIIIIIIIIIIIIIIIIIII";

// A motion becomes three channels; rotations go from heading, pitch, bank in degrees to
// pitch, heading, bank in radians, the order the node's rotation matrix turns in. An
// envelope keeps its own value count.
enum class Channel { Plain, Rotation, Envelope };

QlnKeyframes* Convert(const QlnLwsMotion& motion, Channel kind)
{
    const int32_t channels = kind == Channel::Envelope ? motion.ValuesPerKey() : 3;
    const char* name = kind == Channel::Envelope ? QlnKeyframes::kEnvelopeName : QlnKeyframes::kKeyframeName;
    QlnKeyframes* keyframes = new QlnKeyframes(name, motion.KeyCount(), channels);
    // KeyCount() is 0 when the keys could not be allocated.
    for (int32_t k = 0; k < keyframes->KeyCount(); ++k) {
        const QlnLwsKey& source = motion.Key(k);
        QlnKey& key = keyframes->Key(k);
        key.time = source.frame;
        key.tension = source.tension;
        key.bias = source.bias;
        key.continuity = source.continuity;
        const int32_t stored = static_cast<int32_t>(source.values.size());
        for (int32_t c = 0; c < channels && c < stored; ++c)
            key.values[c] = source.values[static_cast<size_t>(c)];
        if (kind == Channel::Rotation) {
            key.values[0] = source.values[1] * kDegreesToRadians;
            key.values[1] = source.values[0] * kDegreesToRadians;
            key.values[2] = source.values[2] * kDegreesToRadians;
        }
    }
    return keyframes;
}

// Hands a converted channel to its setter and drops the builder's reference.
template <typename Setter>
void SetChannel(const QlnRef<QlnLwsMotion>& motion, Channel kind, Setter set)
{
    if (!motion)
        return;
    QlnKeyframes* channel = Convert(*motion.Get(), kind);
    set(channel);
    channel->Release();
}

void SetPlacement(QlnNode& node, const QlnLwsNode& item)
{
    SetChannel(item.positionMotion, Channel::Plain, [&](QlnKeyframes* c) { node.SetPositionChannel(c); });
    SetChannel(item.rotationMotion, Channel::Rotation, [&](QlnKeyframes* c) { node.SetRotationChannel(c); });
}

QlnColor FromBytes(float r, float g, float b, float a)
{
    QlnColor colour;
    colour.r = r * kByteToUnit;
    colour.g = g * kByteToUnit;
    colour.b = b * kByteToUnit;
    colour.a = a;
    return colour;
}

int32_t EngineLightType(int32_t lwsType)
{
    switch (lwsType) {
    case 1: return 1;  // point
    case 2: return 4;  // spot
    default: return 2; // directional, also for types the engine does not know
    }
}

// A helper with the item's motions, scale motion, pivot and name: a null item's, or an
// object's whose file did not load.
template <typename Item>
QlnHelper* HelperFrom(const Item& item)
{
    QlnHelper* helper = new QlnHelper;
    SetPlacement(*helper, item);
    SetChannel(item.scaleMotion, Channel::Plain, [&](QlnKeyframes* c) { helper->SetScaleChannel(c); });
    helper->SetPivot(item.pivot);
    helper->SetName(item.Name());
    return helper;
}

// True when making parent the parent of node would close a loop in the hierarchy.
bool WouldCycle(const QlnNode* node, const QlnNode* parent)
{
    for (const QlnNode* up = parent; up; up = up->Parent())
        if (up == node)
            return true;
    return false;
}

} // namespace

bool QlnLwsReader::BuildScene(QlnScene* scene, QlnImageLoader* images)
{
    if (!scene || !images || !scene_)
        return false;
    target_ = scene;
    images_ = images;
    for (QlnLwsNode* item : scene_->allItems) {
        if (QlnNode* node = BuildNode(item))
            node->Release();
    }
    LinkParentsAndTargets();
    LinkMorphs();
    AddRoots();
    for (int32_t i = 0; i < scene->RootCount(); ++i)
        ShiftPivots(scene->Root(i), {0, 0, 0});
    const QlnLwsFog* fog = scene_->fog.Get();
    if (fog && fog->fogType != 0) {
        QlnFog* built = BuildFog(*fog);
        scene->SetFog(built);
        built->Release();
    }
    for (int32_t i = 0; i < scene->MeshCount(); ++i)
        scene->Mesh(i)->ComputeBound();
    return true;
}

// Builds the item's node and adds it to its lists; the caller releases the returned reference.
// An object whose file does not load is stood in for by a null item, so that every later item
// keeps its number and parents, targets and morphs reach the items the scene file names.
QlnNode* QlnLwsReader::BuildNode(QlnLwsNode* item)
{
    switch (item->GetType()) {
    case kQlnLwsObject: {
        const QlnLwsObject& object = *static_cast<QlnLwsObject*>(item);
        if (object.unseenByRays) {
            if (QlnSprite* sprite = BuildSprite(object)) {
                target_->AddParticleSystem(sprite);
                return sprite;
            }
        } else if (QlnMesh* mesh = BuildMesh(object)) {
            target_->AddMesh(mesh);
            return mesh;
        }
        // Its motions and pivot, so that what hangs from it moves as it would have.
        QlnHelper* placeholder = HelperFrom(object);
        target_->AddHelper(placeholder);
        return placeholder;
    }
    case kQlnLwsNull: {
        QlnHelper* helper = BuildHelper(*static_cast<QlnLwsNull*>(item));
        target_->AddHelper(helper);
        return helper;
    }
    case kQlnLwsCamera: {
        QlnCamera* camera = BuildCamera(*static_cast<QlnLwsCamera*>(item));
        target_->AddCamera(camera);
        return camera;
    }
    case kQlnLwsLight: {
        QlnLight* light = BuildLight(*static_cast<QlnLwsLight*>(item));
        target_->AddLight(light);
        return light;
    }
    default: return nullptr;
    }
}

// Reads the object file as named, else under the scene file's directory, and builds it
// into mesh; false when neither path gives an object, which is recorded as the load failure
// and warned of (a null item takes the object's place).
bool QlnLwsReader::ReadObjectFile(const char* fileName, QlnMesh* mesh)
{
    const QlnLoadFailure before = QlnLastLoadFailure();
    QlnLwoReader* reader = new QlnLwoReader;
    if (!reader->Read(fileName)) {
        reader->Release();
        const QlnLoadFailure first = QlnLastLoadFailure();
        const std::string second = QlnBesideFile(Name(), fileName);
        reader = new QlnLwoReader;
        if (!reader->Read(second.c_str())) {
            reader->Release();
            QlnRecordBothPathsFailed(first, second);
            QlnWarn(QlnSlashedName(Name()) + ": object " + QlnLastLoadFailure().Describe()
                    + "; a null item stands in for it");
            return false;
        }
        QlnRestoreLoadFailure(before);
    }
    reader->BuildMesh(mesh, target_, images_);
    reader->Release();
    return true;
}

QlnMesh* QlnLwsReader::BuildMesh(const QlnLwsObject& object)
{
    QlnMesh* mesh = new QlnMesh;
    if (!ReadObjectFile(object.fileName.c_str(), mesh)) {
        mesh->Release();
        return nullptr;
    }
    SetPlacement(*mesh, object);
    SetChannel(object.scaleMotion, Channel::Plain, [&](QlnKeyframes* c) { mesh->SetScaleChannel(c); });
    mesh->SetPivot(object.pivot);
    int32_t flags = mesh->Flags();
    if (object.unseenByCamera)
        flags |= kQlnMeshHidden;
    if (object.unaffectedByFog)
        flags |= kQlnMeshNoFog;
    mesh->SetFlags(flags);
    mesh->SetName(object.Name());
    return mesh;
}

// An object unseen by rays becomes a glow: half its bounding box diagonal across, with the
// surface of its first triangle.
QlnSprite* QlnLwsReader::BuildSprite(const QlnLwsObject& object)
{
    QlnMesh* scratch = new QlnMesh;
    if (!ReadObjectFile(object.fileName.c_str(), scratch)) {
        scratch->Release();
        return nullptr;
    }
    QlnSprite* sprite = new QlnSprite;
    if (scratch->VertexCount() > 0) {
        QlnVector low{FLT_MAX, FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (int32_t i = 0; i < scratch->VertexCount(); ++i) {
            const LitVertex& v = scratch->Vertex(i);
            low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
        }
        sprite->SetSize(0.5f * Length(high - low));
    } else {
        sprite->SetSize(0);
    }
    if (scratch->FaceCount() > 0)
        sprite->SetSurface(scratch->Face(0).surface);
    scratch->Release();
    SetChannel(object.positionMotion, Channel::Plain, [&](QlnKeyframes* c) { sprite->SetPositionChannel(c); });
    sprite->SetName(object.Name());
    return sprite;
}

QlnHelper* QlnLwsReader::BuildHelper(const QlnLwsNull& item) { return HelperFrom(item); }

QlnCamera* QlnLwsReader::BuildCamera(const QlnLwsCamera& item)
{
    QlnCamera* camera = new QlnCamera;
    SetPlacement(*camera, item);
    if (item.zoomEnvelope)
        SetChannel(item.zoomEnvelope, Channel::Envelope, [&](QlnKeyframes* c) { camera->SetZoomChannel(c); });
    else
        camera->SetZoom(item.zoomFactor);
    camera->SetName(item.Name());
    return camera;
}

QlnLight* QlnLwsReader::BuildLight(const QlnLwsLight& item)
{
    QlnLight* light = new QlnLight;
    SetPlacement(*light, item);
    light->SetLightType(EngineLightType(item.lightType));
    light->SetAmbientColor({0, 0, 0, 1});
    light->SetDiffuseColor(FromBytes(item.colour.r, item.colour.g, item.colour.b, 1));
    if (item.rangeEnvelope)
        SetChannel(item.rangeEnvelope, Channel::Envelope, [&](QlnKeyframes* c) { light->SetRangeChannel(c); });
    else
        light->SetRange(item.range);
    if (item.intensityEnvelope)
        SetChannel(item.intensityEnvelope, Channel::Envelope,
                   [&](QlnKeyframes* c) { light->SetDiffuseLevelChannel(c); });
    else
        light->SetDiffuseLevel(item.intensity);
    light->SetName(item.Name());
    return light;
}

QlnFog* QlnLwsReader::BuildFog(const QlnLwsFog& fog)
{
    QlnFog* built = new QlnFog;
    const QlnColor& c = fog.colour;
    built->SetColor(FromBytes(c.r, c.g, c.b, c.a * kByteToUnit));
    if (fog.minDistanceEnvelope)
        SetChannel(fog.minDistanceEnvelope, Channel::Envelope, [&](QlnKeyframes* k) { built->SetStartChannel(k); });
    else
        built->SetStart(fog.minDistance);
    if (fog.maxDistanceEnvelope)
        SetChannel(fog.maxDistanceEnvelope, Channel::Envelope, [&](QlnKeyframes* k) { built->SetEndChannel(k); });
    else
        built->SetEnd(fog.maxDistance);
    return built;
}

QlnNode* QlnLwsReader::NodeAt(int32_t index) const
{
    return index >= 0 && index < target_->NodeCount() ? target_->Node(index) : nullptr;
}

// Item numbers count from 1; 0, negative numbers and numbers past the nodes name nothing.
QlnNode* QlnLwsReader::NodeByNumber(int32_t number) const { return number >= 1 ? NodeAt(number - 1) : nullptr; }

void QlnLwsReader::LinkParentsAndTargets()
{
    const QlnRefArray<QlnLwsNode>& items = scene_->allItems;
    for (int32_t i = 0; i < items.Count(); ++i) {
        const QlnLwsNode* item = items[i];
        QlnNode* node = NodeAt(i);
        if (item->parentNumber != 0) {
            QlnNode* parent = NodeByNumber(item->parentNumber);
            if (node && parent && !WouldCycle(node, parent))
                node->SetParent(parent);
            else
                QlnLightwaveLog(kLinkError);
        }
        int32_t targetNumber = 0;
        if (item->GetType() == kQlnLwsCamera)
            targetNumber = static_cast<const QlnLwsCamera*>(item)->targetNumber;
        else if (item->GetType() == kQlnLwsLight)
            targetNumber = static_cast<const QlnLwsLight*>(item)->targetNumber;
        if (targetNumber != 0) {
            QlnNode* target = NodeByNumber(targetNumber);
            if (node && target)
                node->SetTarget(target);
            else
                QlnLightwaveLog(kLinkError);
        }
    }
}

// Morphs are set up before the pivot shift, so the rest shape is the unshifted one. Both the
// morphed node and its target must be meshes.
void QlnLwsReader::LinkMorphs()
{
    const QlnRefArray<QlnLwsNode>& items = scene_->allItems;
    for (int32_t i = 0; i < items.Count(); ++i) {
        if (items[i]->GetType() != kQlnLwsObject)
            continue;
        const QlnLwsMorph* morph = static_cast<const QlnLwsObject*>(items[i])->morph.Get();
        QlnNode* node = NodeAt(i);
        QlnNode* target = morph ? NodeByNumber(morph->targetNumber) : nullptr;
        if (!node || !target || node->GetType() != kQlnNodeMesh || target->GetType() != kQlnNodeMesh)
            continue;
        QlnMesh* mesh = static_cast<QlnMesh*>(node);
        QlnMorph* built = new QlnMorph;
        if (built->Setup(mesh, static_cast<QlnMesh*>(target), 0)) {
            if (morph->amountEnvelope)
                SetChannel(morph->amountEnvelope, Channel::Envelope,
                           [&](QlnKeyframes* c) { built->SetAmountChannel(c); });
            else
                built->SetAmount(morph->amount);
            mesh->SetMorph(built);
        }
        built->Release();
    }
}

void QlnLwsReader::AddRoots()
{
    for (int32_t i = 0; i < target_->NodeCount(); ++i)
        if (!target_->Node(i)->Parent())
            target_->AddRoot(target_->Node(i));
}

// Subtracts from each mesh's vertices its own pivot plus the pivots of its mesh and helper
// ancestors. Walked with a stack of its own, so a deep hierarchy cannot exhaust the call stack.
void QlnLwsReader::ShiftPivots(QlnNode* root, QlnVector offset)
{
    std::vector<std::pair<QlnNode*, QlnVector>> pending{{root, offset}};
    while (!pending.empty()) {
        auto [node, inherited] = pending.back();
        pending.pop_back();
        QlnVector w = inherited;
        if (node->GetType() == kQlnNodeMesh) {
            QlnMesh* mesh = static_cast<QlnMesh*>(node);
            w = w + mesh->Pivot();
            for (int32_t i = 0; i < mesh->VertexCount(); ++i) {
                LitVertex& v = mesh->Vertex(i);
                v.x -= w.x;
                v.y -= w.y;
                v.z -= w.z;
            }
        } else if (node->GetType() == kQlnNodeHelper) {
            w = w + static_cast<QlnHelper*>(node)->Pivot();
        }
        for (int32_t c = node->ChildCount() - 1; c >= 0; --c)
            pending.push_back({node->Child(c), w});
    }
}

#include "lightwave/lightwave_report.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/keyframes.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "lightwave/second_path.h"
#include "platform/load_failure.h"
#include "render/image.h"
#include "render/picture_file.h"

#include <map>
#include <string>

namespace {

double D(float value) { return static_cast<double>(value); }

constexpr double kRadiansToDegrees = 57.29577951308232;
// LightWave stores surface levels as 16-bit fixed point, 256 meaning 100 %.
double Percent(float level) { return static_cast<double>(level) * 100.0 / 256.0; }

// Whether the picture loads as the mesh builder looks for it: as named, else beside the object.
std::string PictureStatus(const std::string& imageName, const char* objectPath)
{
    const QlnLoadFailure before = QlnLastLoadFailure();
    QlnPicture picture;
    std::string status;
    const std::string beside = QlnBesideFile(objectPath, imageName.c_str());
    if (QlnReadPictureFile(imageName.c_str(), picture)) {
        status = "found";
    } else {
        const QlnLoadFailure first = QlnLastLoadFailure();
        if (QlnReadPictureFile(beside.c_str(), picture)) {
            status = "found beside the object as " + QlnSlashedName(beside.c_str());
        } else {
            QlnRecordBothPathsFailed(first, beside);
            status = "does not load: " + QlnLastLoadFailure().Describe();
        }
    }
    if (picture.pixels)
        status += ", decodes to " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
    QlnRestoreLoadFailure(before);
    return status;
}

std::string TextureAxes(uint32_t flags)
{
    std::string axes;
    for (const char* axis : {"X", "Y", "Z"}) {
        if (flags & 1)
            axes += std::string(axes.empty() ? " (axis " : ", ") + axis;
        flags >>= 1;
    }
    return axes.empty() ? axes : axes + ")";
}

void ReportLwoTexture(FILE* out, const char* slot, const QlnLwoTexture* texture, const char* objectPath)
{
    if (!texture)
        return;
    std::fprintf(out, "    %s texture \"%s\", flags 0x%x%s, size (%g, %g, %g), centre (%g, %g, %g)\n", slot,
                 texture->projectionName.c_str(), texture->flags, TextureAxes(texture->flags).c_str(),
                 D(texture->size.x), D(texture->size.y), D(texture->size.z), D(texture->centre.x), D(texture->centre.y),
                 D(texture->centre.z));
    if (texture->HasImage())
        std::fprintf(out, "      image \"%s\": %s\n", texture->imageName.c_str(),
                     PictureStatus(texture->imageName, objectPath).c_str());
    else
        std::fprintf(out, "      no image\n");
}

void ReportLwoSurface(FILE* out, int32_t number, const QlnLwoSurface& s, const char* objectPath)
{
    std::fprintf(out, "  surface %d \"%s\": colour %g %g %g, flags 0x%x%s%s\n", number, s.Name() ? s.Name() : "",
                 D(s.colour.r), D(s.colour.g), D(s.colour.b), s.flags, (s.flags & 0x100) ? " double-sided" : "",
                 (s.flags & 0x200) ? " additive" : "");
    std::fprintf(out,
                 "    luminosity %g %%, diffuse %g %%, specular %g %%, reflection %g %%, transparency %g %%, "
                 "glossiness %g %%\n",
                 Percent(s.luminosity), Percent(s.diffuse), Percent(s.specular), Percent(s.reflection),
                 Percent(s.transparency), Percent(s.glossiness));
    ReportLwoTexture(out, "colour", s.colourTexture.Get(), objectPath);
    ReportLwoTexture(out, "diffuse", s.diffuseTexture.Get(), objectPath);
    ReportLwoTexture(out, "specular", s.specularTexture.Get(), objectPath);
    ReportLwoTexture(out, "reflection", s.reflectionTexture.Get(), objectPath);
    ReportLwoTexture(out, "transparency", s.transparencyTexture.Get(), objectPath);
    ReportLwoTexture(out, "bump", s.bumpTexture.Get(), objectPath);
}

// "making 530 triangles (48 of 3 vertices, 240 of 4)": how the polygons' sizes become triangles.
std::string PolygonSummary(const QlnLwoObject& object)
{
    std::map<size_t, int32_t> sizes;
    int32_t triangles = 0;
    const uint32_t points = static_cast<uint32_t>(object.points.size());
    for (const QlnLwoPolygon& polygon : object.polygons) {
        ++sizes[polygon.indices.size()];
        QlnForEachFanTriangle(polygon, points, [&](uint32_t, uint32_t, uint32_t) { ++triangles; });
    }
    std::string summary = "making " + std::to_string(triangles) + (triangles == 1 ? " triangle" : " triangles");
    const char* separator = " (";
    for (const auto& [vertices, count] : sizes) {
        summary += separator + std::to_string(count) + " of " + std::to_string(vertices)
            + (vertices == 1 ? " vertex" : " vertices");
        separator = ", ";
    }
    return sizes.empty() ? summary : summary + ")";
}

int32_t KeyCount(const QlnRef<QlnLwsMotion>& motion) { return motion ? motion->KeyCount() : 0; }

void ReportEnvelope(FILE* out, const char* what, float value, const QlnRef<QlnLwsMotion>& envelope)
{
    if (envelope)
        std::fprintf(out, ", %s envelope of %d keys", what, envelope->KeyCount());
    else
        std::fprintf(out, ", %s %g", what, D(value));
}

// Item numbers count from 1; 0 means none.
const char* Check(int32_t number, int32_t itemCount)
{
    return number == 0 || (number >= 1 && number <= itemCount) ? "" : " (names no item)";
}

void ReportMotions(FILE* out, const QlnLwsNode& item, int32_t items)
{
    std::fprintf(out, ", parent %d%s, position keys %d, rotation keys %d", item.parentNumber,
                 Check(item.parentNumber, items), KeyCount(item.positionMotion), KeyCount(item.rotationMotion));
}

void ReportObject(FILE* out, const QlnLwsObject& o, int32_t items)
{
    std::fprintf(out, " file \"%s\"", o.fileName.c_str());
    ReportMotions(out, o, items);
    std::fprintf(out, ", scale keys %d, pivot (%g, %g, %g)%s%s%s", KeyCount(o.scaleMotion), D(o.pivot.x), D(o.pivot.y),
                 D(o.pivot.z), o.unseenByRays ? ", unseen by rays (a sprite)" : "",
                 o.unseenByCamera ? ", unseen by camera" : "", o.unaffectedByFog ? ", unaffected by fog" : "");
    if (const QlnLwsMorph* morph = o.morph.Get()) {
        std::fprintf(out, ", morph target %d%s", morph->targetNumber, Check(morph->targetNumber, items));
        ReportEnvelope(out, "amount", morph->amount, morph->amountEnvelope);
    }
}

void ReportLight(FILE* out, const QlnLwsLight& l, int32_t items)
{
    ReportMotions(out, l, items);
    std::fprintf(out, ", target %d%s, type %d, colour %g %g %g", l.targetNumber, Check(l.targetNumber, items),
                 l.lightType, D(l.colour.r), D(l.colour.g), D(l.colour.b));
    ReportEnvelope(out, "intensity", l.intensity, l.intensityEnvelope);
    ReportEnvelope(out, "range", l.range, l.rangeEnvelope);
}

const char* KindName(int32_t kind)
{
    switch (kind) {
    case kQlnLwsObject: return "object";
    case kQlnLwsNull: return "null";
    case kQlnLwsCamera: return "camera";
    case kQlnLwsLight: return "light";
    default: return "item";
    }
}

const char* NodeKindName(int32_t type)
{
    switch (type) {
    case kQlnNodeCamera: return "camera";
    case kQlnNodeHelper: return "helper";
    case kQlnNodeMesh: return "mesh";
    case kQlnNodeLight: return "light";
    case kQlnNodeParticleSystem: return "sprite";
    default: return "node";
    }
}

const char* NameOf(const QlnNode* node) { return node && node->Name() ? node->Name() : "-"; }

void ReportNodeDetails(FILE* out, const QlnNode& node)
{
    switch (node.GetType()) {
    case kQlnNodeMesh: {
        const QlnMesh& mesh = static_cast<const QlnMesh&>(node);
        std::fprintf(out, ", %d vertices, %d triangles, bound %g, flags 0x%x%s", mesh.VertexCount(), mesh.FaceCount(),
                     D(mesh.BoundingRadius()), mesh.Flags(), mesh.Morph() ? ", morphed" : "");
        break;
    }
    case kQlnNodeParticleSystem: {
        const QlnSprite& sprite = static_cast<const QlnSprite&>(node);
        std::fprintf(out, ", size %g, surface %s", D(sprite.Size()),
                     sprite.Surface() && sprite.Surface()->Name() ? sprite.Surface()->Name() : "none");
        break;
    }
    case kQlnNodeCamera:
        std::fprintf(out, ", field of view %g degrees%s",
                     static_cast<double>(static_cast<const QlnCamera&>(node).FieldOfView()) * kRadiansToDegrees,
                     static_cast<const QlnCamera&>(node).ZoomChannel() ? " (zoom envelope)" : "");
        break;
    case kQlnNodeLight: {
        const QlnLight& light = static_cast<const QlnLight&>(node);
        std::fprintf(out, ", light type %d, range %g%s, level %g%s", light.LightType(), D(light.Range()),
                     light.RangeChannel() ? " (envelope)" : "", D(light.DiffuseLevel()),
                     light.DiffuseLevelChannel() ? " (envelope)" : "");
        break;
    }
    default: break;
    }
}

} // namespace

void QlnReportLwo(FILE* out, const QlnLwoReader& reader)
{
    const QlnLwoObject* object = reader.Object();
    std::fprintf(out, "LWO \"%s\"\n", reader.Name() ? reader.Name() : "");
    if (!object)
        return;
    size_t details = 0;
    for (const QlnLwoPolygon& polygon : object->polygons)
        details += polygon.details.size();
    std::fprintf(out, "points %zu, polygons %zu %s, detail polygons %zu (not drawn), curves %zu, surfaces %d\n",
                 object->points.size(), object->polygons.size(), PolygonSummary(*object).c_str(), details,
                 object->curves.size(), object->surfaces.Count());
    for (int32_t i = 0; i < object->surfaces.Count(); ++i)
        ReportLwoSurface(out, i + 1, *object->surfaces[i], reader.Name() ? reader.Name() : "");
}

void QlnReportMesh(FILE* out, const QlnMesh& mesh)
{
    std::fprintf(out, "mesh: %d vertices, %d triangles, bound %g\n", mesh.VertexCount(), mesh.FaceCount(),
                 D(mesh.BoundingRadius()));
    for (int32_t s = 0; s < mesh.SurfaceCount(); ++s) {
        const QlnSurface* surface = mesh.Surface(s);
        int32_t faces = 0;
        for (int32_t f = 0; f < mesh.FaceCount(); ++f)
            faces += mesh.Face(f).surface == surface ? 1 : 0;
        const QlnTexture* texture = surface->ColorTexture();
        const QlnImage* image = texture ? texture->Image() : nullptr;
        std::fprintf(out, "  surface \"%s\": %d triangles, flags 0x%x, colour texture %s%s\n",
                     surface->Name() ? surface->Name() : "", faces, surface->Flags(),
                     texture ? (texture->Name() ? texture->Name() : "unnamed") : "none",
                     !texture                ? ""
                         : !image            ? " (no image)"
                         : !image->Texture() ? " (picture only: no device to upload to)"
                                             : "");
    }
    int32_t bare = 0;
    for (int32_t f = 0; f < mesh.FaceCount(); ++f)
        bare += mesh.Face(f).surface ? 0 : 1;
    if (bare)
        std::fprintf(out, "  %d triangles without a surface\n", bare);
}

void QlnReportLws(FILE* out, const QlnLwsReader& reader)
{
    const QlnLwsScene* scene = reader.Scene();
    std::fprintf(out, "LWS \"%s\"\n", reader.Name() ? reader.Name() : "");
    if (!scene)
        return;
    std::fprintf(out, "frames %g to %g, step %g, %g per second\n", D(scene->firstFrame), D(scene->lastFrame),
                 D(scene->frameStep), D(scene->framesPerSecond));
    std::fprintf(out, "ambient colour %g %g %g", D(scene->ambientColour.r), D(scene->ambientColour.g),
                 D(scene->ambientColour.b));
    ReportEnvelope(out, "intensity", scene->ambientIntensity, scene->ambientIntensityEnvelope);
    std::fprintf(out, "\n");
    if (const QlnLwsFog* fog = scene->fog.Get()) {
        std::fprintf(out, "fog type %d%s, colour %g %g %g", fog->fogType, fog->fogType ? "" : " (off)",
                     D(fog->colour.r), D(fog->colour.g), D(fog->colour.b));
        ReportEnvelope(out, "min distance", fog->minDistance, fog->minDistanceEnvelope);
        ReportEnvelope(out, "max distance", fog->maxDistance, fog->maxDistanceEnvelope);
        std::fprintf(out, "\n");
    } else {
        std::fprintf(out, "no fog\n");
    }
    std::fprintf(out, "items %d\n", scene->allItems.Count());
    const int32_t items = scene->allItems.Count();
    for (int32_t i = 0; i < scene->allItems.Count(); ++i) {
        const QlnLwsNode* item = scene->allItems[i];
        std::fprintf(out, "  %d %s %s", i + 1, KindName(item->GetType()), item->Name() ? item->Name() : "");
        switch (item->GetType()) {
        case kQlnLwsObject: ReportObject(out, *static_cast<const QlnLwsObject*>(item), items); break;
        case kQlnLwsLight: ReportLight(out, *static_cast<const QlnLwsLight*>(item), items); break;
        case kQlnLwsCamera: {
            const auto* camera = static_cast<const QlnLwsCamera*>(item);
            ReportMotions(out, *camera, items);
            std::fprintf(out, ", target %d%s", camera->targetNumber, Check(camera->targetNumber, items));
            ReportEnvelope(out, "zoom", camera->zoomFactor, camera->zoomEnvelope);
            break;
        }
        default: {
            const auto* null = static_cast<const QlnLwsNull*>(item);
            ReportMotions(out, *null, items);
            std::fprintf(out, ", pivot (%g, %g, %g)", D(null->pivot.x), D(null->pivot.y), D(null->pivot.z));
            break;
        }
        }
        std::fprintf(out, "\n");
    }
}

void QlnReportScene(FILE* out, const QlnScene& scene)
{
    std::fprintf(out,
                 "scene: %d nodes (%d meshes, %d sprites, %d helpers, %d cameras, %d lights), %d roots, %d surfaces\n",
                 scene.NodeCount(), scene.MeshCount(), scene.ParticleSystemCount(), scene.HelperCount(),
                 scene.CameraCount(), scene.LightCount(), scene.RootCount(), scene.SurfaceCount());
    for (int32_t i = 0; i < scene.NodeCount(); ++i) {
        const QlnNode* node = scene.Node(i);
        std::fprintf(out, "  node %d %s %s, parent %s, target %s", i, NodeKindName(node->GetType()), NameOf(node),
                     NameOf(node->Parent()), NameOf(node->Target()));
        ReportNodeDetails(out, *node);
        std::fprintf(out, "\n");
    }
    if (const QlnFog* fog = scene.Fog())
        std::fprintf(out, "  fog from %g to %g%s, colour %g %g %g\n", D(fog->Start()), D(fog->End()),
                     fog->StartChannel() || fog->EndChannel() ? " (animated)" : "", D(fog->Color().r),
                     D(fog->Color().g), D(fog->Color().b));
    else
        std::fprintf(out, "  no fog\n");
}

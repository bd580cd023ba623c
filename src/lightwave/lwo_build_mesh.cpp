// BuildMesh of QlnLwoReader: a QlnMesh with surfaces, textures and texture coordinates from
// the parsed LWO records.
#include <cmath>
#include <vector>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/second_path.h"
#include "lightwave/texture_projection.h"
#include "platform/load_failure.h"
#include "render/image_loader.h"

namespace {

constexpr float kByteToUnit = 0.003921569f; // 1 / 255
constexpr uint32_t kLwoDoubleSided = 0x100;
constexpr uint32_t kLwoAdditive = 0x200;

int32_t ProjectionFromName(const std::string& name, int32_t fallback)
{
    struct Named {
        const char* name;
        int32_t projection;
    };
    static const Named kProjections[] = {
        {"Planar Image Map", QlnTexture::kPlanar},
        {"Cylindrical Image Map", QlnTexture::kCylindrical},
        {"Spherical Image Map", QlnTexture::kSpherical},
        {"Cubic Image Map", QlnTexture::kCubic},
    };
    for (const Named& entry : kProjections)
        if (QlnNamesEqual(name.c_str(), entry.name))
            return entry.projection;
    return fallback;
}

int32_t AxisFromFlags(uint32_t flags, int32_t fallback)
{
    if (flags & 1)
        return QlnTexture::kAxisX;
    if (flags & 2)
        return QlnTexture::kAxisY;
    if (flags & 4)
        return QlnTexture::kAxisZ;
    return fallback;
}

} // namespace

bool QlnLwoReader::BuildMesh(QlnMesh* mesh, QlnScene* scene, QlnImageLoader* images)
{
    if (!mesh || !images || !object_)
        return false;
    mesh_ = mesh;
    scene_ = scene;
    images_ = images;
    warnedImages_.clear();
    BuildSurfaces();
    BuildFaces();
    mesh->ComputeNormals();
    mesh->ComputeBound();
    ComputeTextureCoordinates();
    return true;
}

// The first object of a scene that defines a surface name fixes that surface for all others.
void QlnLwoReader::BuildSurfaces()
{
    for (const QlnLwoSurface* source : object_->surfaces) {
        if (FindSurface(source->Name()))
            continue;
        QlnSurface* surface = MakeSurface(*source);
        if (scene_)
            scene_->AddSurface(surface);
        else
            mesh_->AddSurface(surface);
        surface->Release();
    }
}

QlnSurface* QlnLwoReader::FindSurface(const char* name) const
{
    return scene_ ? scene_->FindSurface(name) : mesh_->FindSurface(name);
}

QlnSurface* QlnLwoReader::MakeSurface(const QlnLwoSurface& source)
{
    QlnSurface* surface = new QlnSurface(source.Name());
    surface->SetAmbientColor({0, 0, 0, 1});
    QlnColor diffuse;
    diffuse.r = source.colour.r * kByteToUnit;
    diffuse.g = source.colour.g * kByteToUnit;
    diffuse.b = source.colour.b * kByteToUnit;
    diffuse.a = 1;
    surface->SetDiffuseColor(diffuse);
    surface->SetEmissiveColor({0.2f, 0.2f, 0.2f, 1});
    int32_t flags = 0;
    if (source.flags & kLwoDoubleSided)
        flags |= kQlnSurfaceDoubleSided;
    if (source.flags & kLwoAdditive)
        flags |= kQlnSurfaceAdditive;
    if (source.colourTexture) {
        if (QlnTexture* texture = MakeTexture(*source.colourTexture.Get())) {
            surface->SetColorTexture(texture);
            texture->Release();
            flags |= kQlnSurfaceColorTexture | kQlnSurfaceFaceCoordinates;
        }
    }
    if (source.reflectionTexture) {
        if (QlnTexture* texture = MakeTexture(*source.reflectionTexture.Get())) {
            surface->SetEnvironmentTexture(texture);
            texture->Release();
            flags |= kQlnSurfaceEnvironment;
        }
    }
    surface->SetFlags(flags);
    return surface;
}

// The image under its own name, else beside the object file. The loader keeps the only
// reference to its images; the texture takes one of its own and nothing else is released.
QlnTexture* QlnLwoReader::MakeTexture(const QlnLwoTexture& source)
{
    if (!source.HasImage())
        return nullptr;
    const char* imageName = source.imageName.c_str();
    // A picture that does not load leaves its surface untextured and the object is built on, so
    // it is a warning, not the failure of the load.
    const QlnLoadFailure before = QlnLastLoadFailure();
    QlnImage* image = images_->Load(imageName);
    if (!image) {
        const QlnLoadFailure first = QlnLastLoadFailure();
        const std::string second = QlnBesideFile(Name(), imageName);
        image = images_->Load(second.c_str());
        if (!image) {
            QlnRecordBothPathsFailed(first, second);
            WarnImageNotLoaded(imageName);
        }
    }
    QlnRestoreLoadFailure(before);
    if (!image)
        return nullptr;
    QlnTexture* texture = new QlnTexture(imageName);
    texture->SetImage(image);
    texture->SetCentre(source.centre.x, source.centre.y, source.centre.z);
    texture->SetSize(source.size.x, source.size.y, source.size.z);
    texture->SetTiling(1, 1, 1);
    texture->SetAxis(AxisFromFlags(source.flags, texture->Axis()));
    texture->SetProjection(ProjectionFromName(source.projectionName, texture->Projection()));
    return texture;
}

// Once per image name and object: the object's file, the image and why it did not load.
void QlnLwoReader::WarnImageNotLoaded(const std::string& imageName)
{
    for (const std::string& warned : warnedImages_)
        if (QlnNamesEqual(warned.c_str(), imageName.c_str()))
            return;
    warnedImages_.push_back(imageName);
    QlnWarn(QlnSlashedName(Name()) + ": texture image " + QlnLastLoadFailure().Describe()
            + "; the surface is drawn without it");
}

// The triangles of each polygon's fan, in polygon order. Polygons with fewer than three
// vertices give none; a triangle with an index past the points is left out.
void QlnLwoReader::BuildFaces()
{
    const std::vector<QlnVector>& points = object_->points;
    const uint32_t pointCount = static_cast<uint32_t>(points.size());
    int32_t faceCount = 0;
    for (const QlnLwoPolygon& polygon : object_->polygons)
        QlnForEachFanTriangle(polygon, pointCount, [&](uint32_t, uint32_t, uint32_t) { ++faceCount; });
    mesh_->Allocate(static_cast<int32_t>(pointCount), faceCount);
    for (int32_t i = 0; i < mesh_->VertexCount(); ++i) {
        LitVertex& vertex = mesh_->Vertex(i);
        vertex.x = points[static_cast<size_t>(i)].x;
        vertex.y = points[static_cast<size_t>(i)].y;
        vertex.z = points[static_cast<size_t>(i)].z;
    }
    if (mesh_->VertexCount() != static_cast<int32_t>(pointCount))
        return; // no vertex block, so no face may point into it
    // The engine surface of each LWO surface number, looked up by name once.
    std::vector<QlnSurface*> surfaces;
    for (const QlnLwoSurface* source : object_->surfaces)
        surfaces.push_back(FindSurface(source->Name()));
    const int32_t surfaceCount = static_cast<int32_t>(surfaces.size());
    int32_t b = 0;
    for (const QlnLwoPolygon& polygon : object_->polygons) {
        const int32_t s = polygon.surface;
        QlnSurface* surface = (s >= 1 && s <= surfaceCount) ? surfaces[static_cast<size_t>(s - 1)] : nullptr;
        QlnForEachFanTriangle(polygon, pointCount, [&](uint32_t i0, uint32_t i1, uint32_t i2) {
            if (b >= mesh_->FaceCount())
                return;
            QlnFace& face = mesh_->Face(b++);
            face.index0 = static_cast<int32_t>(i0);
            face.index1 = static_cast<int32_t>(i1);
            face.index2 = static_cast<int32_t>(i2);
            face.surface = surface;
        });
    }
}

void QlnLwoReader::ComputeTextureCoordinates()
{
    for (int32_t b = 0; b < mesh_->FaceCount(); ++b) {
        QlnFace& face = mesh_->Face(b);
        const QlnTexture* texture = face.surface ? face.surface->ColorTexture() : nullptr;
        if (!texture)
            continue;
        const LitVertex* corners[3] = {&mesh_->Vertex(face.index0), &mesh_->Vertex(face.index1),
                                       &mesh_->Vertex(face.index2)};
        QlnVector p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = {corners[k]->x, corners[k]->y, corners[k]->z};
        QlnVector normal;
        Cross(normal, p[1] - p[0], p[2] - p[0]);
        normal = Normalize(normal);
        const QlnTextureCoordinates c0 = QlnProjectTexture(*texture, p[0], normal);
        const QlnTextureCoordinates c1 = QlnProjectTexture(*texture, p[1], normal);
        const QlnTextureCoordinates c2 = QlnProjectTexture(*texture, p[2], normal);
        face.u0 = c0.u, face.v0 = c0.v;
        face.u1 = c1.u, face.v1 = c1.v;
        face.u2 = c2.u, face.v2 = c2.v;
    }
}

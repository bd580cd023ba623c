// QlnLwoReader: reads one LightWave object file (IFF "FORM" of type "LWOB") into a
// QlnLwoObject, and builds a QlnMesh with surfaces and textures from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "lightwave/byte_cursor.h"
#include "lightwave/iff_chunk.h"
#include "lightwave/lwo_object.h"

class QlnMesh;
class QlnScene;
class QlnImageLoader;
class QlnSurface;
class QlnTexture;

class QlnLwoReader : public QlnNamedObject {
public:
    QlnLwoReader() = default;
    // Reads path right away; the result is left to Object().
    explicit QlnLwoReader(const char* path) { Read(path); }

    // True when path names a valid LWOB file and it was parsed; otherwise the load failure is
    // recorded (load_failure.h).
    bool Read(const char* path);
    // Parses a file image already in memory; name is what the logs and the texture
    // search path use. Same results as Read.
    bool ReadMemory(const uint8_t* data, uint32_t size, const char* name);
    // Where the file read last is cut short ("truncated: chunk 'POLS' at byte 120 claims ..."),
    // or empty when every chunk and the FORM fit in it. Such a file is read as far as it goes
    // and warned of on standard error, naming the file.
    const std::string& Truncation() const { return truncation_; }

    // Builds mesh from the parsed records: surfaces shared by name through scene (or kept in
    // the mesh without one), a fan of triangles per polygon, texture coordinates. A texture
    // image that loads under neither path is warned of on standard error, once per image, and
    // its surface goes untextured. False without a mesh or loader, and when no record was read
    // (the mesh is then left untouched).
    bool BuildMesh(QlnMesh* mesh, QlnScene* scene, QlnImageLoader* images);

    // The parsed records, or null when Read failed before making them.
    QlnLwoObject* Object() const { return object_.Get(); }

private:
    bool ParseForm();
    void ParseChunk(const QlnIffChunk& chunk);
    void ReadPoints(const QlnIffChunk& chunk);
    void ReadPolygons(const QlnIffChunk& chunk);
    bool ReadPolygon(QlnLwoPolygon& polygon, bool& hasDetails);
    void ReadDetails(QlnLwoPolygon& polygon);
    void ReadSurfaceNames(const QlnIffChunk& chunk);
    void ReadSurface(const QlnIffChunk& chunk);
    void ReadSurfaceSubChunk(QlnLwoSurface& surface, uint32_t id, QlnLwoTexture*& current);
    bool ReadTextureSubChunk(QlnLwoTexture& texture, uint32_t id);
    void ReadCurves(const QlnIffChunk& chunk);
    uint32_t ChunkEnd(const QlnIffChunk& chunk) const;

    void BuildSurfaces();
    QlnSurface* MakeSurface(const QlnLwoSurface& source);
    QlnTexture* MakeTexture(const QlnLwoTexture& source);
    void WarnImageNotLoaded(const std::string& imageName);
    QlnSurface* FindSurface(const char* name) const;
    void BuildFaces();
    void ComputeTextureCoordinates();

    QlnRef<QlnLwoObject> object_;
    QlnByteCursor cursor_;
    QlnMesh* mesh_ = nullptr;
    QlnScene* scene_ = nullptr;
    QlnImageLoader* images_ = nullptr;
    std::vector<std::string> warnedImages_; // images this object's build has warned of
    std::string truncation_;
};

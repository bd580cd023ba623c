// The objects the data tool wrote into the show directory, built with the show's own LWO builder
// and held against the pictures they are drawn with.
#include "show_data.h"

#include "engine/mesh.h"
#include "lightwave/lwo_reader.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The mesh of data/<name>; its texture images are stand-ins without pixels, so that the builder
// computes texture coordinates without a device.
class ShowMesh {
public:
    ShowMesh(const std::string& name, const std::vector<const char*>& images = {})
    {
        for (const char* image : images) {
            auto* stand_in = new QlnImage;
            loader_->AddEntry(image, stand_in);
            stand_in->Release();
        }
        const std::string path = ShowDirectory() + "/data/" + name;
        built_ = reader_->Read(path.c_str()) && reader_->BuildMesh(mesh_, nullptr, loader_);
    }
    ~ShowMesh()
    {
        mesh_->Release();
        reader_->Release();
        loader_->Release();
    }
    ShowMesh(const ShowMesh&) = delete;
    ShowMesh& operator=(const ShowMesh&) = delete;

    bool Built() const { return built_ && mesh_->VertexCount() > 0; }
    const QlnMesh& Mesh() const { return *mesh_; }

private:
    QlnImageLoader* loader_ = new QlnImageLoader;
    QlnLwoReader* reader_ = new QlnLwoReader;
    QlnMesh* mesh_ = new QlnMesh;
    bool built_ = false;
};

struct Channels {
    int red, green, blue;
};

Channels At(const QlnPicture& p, int x, int y)
{
    const uint32_t word = p.pixels[static_cast<size_t>(y) * p.width + x];
    return {int(word >> 16 & 255), int(word >> 8 & 255), int(word & 255)};
}

} // namespace

// The device indexes a reflection map by the camera-space vertex normal (u = 0.5 nx + 0.5,
// v = 0.5 ny + 0.5, v down the picture). The ball's smooth normals point into it, so the part of
// the ball that faces up must find the sky there and the part that faces down the floor.
TEST(ShowMeshes, ChromeBallReflectsTheSkyAboveAndTheFloorBelow)
{
    const ShowMesh ball("octopussy_ballmesh.lwo", {"data\\octopussy_chrome.jpg"});
    ASSERT_TRUE(ball.Built());
    QlnPicture map;
    ASSERT_TRUE(LoadShowPicture("octopussy_chrome.jpg", map));
    double upper = 0.0, lower = 0.0; // blue minus red, summed over each cap
    int upperCount = 0, lowerCount = 0;
    for (int32_t i = 0; i < ball.Mesh().VertexCount(); ++i) {
        const LitVertex& v = ball.Mesh().Vertex(i);
        const int x = static_cast<int>((0.5f * v.nx + 0.5f) * (map.width - 1));
        const int y = static_cast<int>((0.5f * v.ny + 0.5f) * (map.height - 1));
        const Channels c = At(map, x, y);
        // The caps between 25 and 65 degrees above and below the equator, away from the bright
        // horizon and from the rim of the map.
        if (v.y > 0.4f * 1.9f && v.y < 0.9f * 1.9f) {
            upper += c.blue - c.red;
            ++upperCount;
        } else if (v.y < -0.4f * 1.9f && v.y > -0.9f * 1.9f) {
            lower += c.blue - c.red;
            ++lowerCount;
        }
    }
    ASSERT_GT(upperCount, 0);
    ASSERT_GT(lowerCount, 0);
    EXPECT_GT(upper / upperCount, 20.0) << "the upper half sees a blue sky";
    EXPECT_LT(lower / lowerCount, -10.0) << "the lower half sees the warm floor";
}

namespace {

// The picture as the device samples it: bilinear, wrapped in both directions; the largest of
// the three channels.
double Sample(const QlnPicture& p, double u, double v)
{
    const double x = u * p.width - 0.5, y = v * p.height - 0.5;
    const double fx = std::floor(x), fy = std::floor(y);
    const auto texel = [&](double tx, double ty) {
        const int wx = ((static_cast<int>(tx) % p.width) + p.width) % p.width;
        const int wy = ((static_cast<int>(ty) % p.height) + p.height) % p.height;
        return double(Brightest(p, wx, wy));
    };
    const double ax = x - fx, ay = y - fy;
    return (1 - ay) * ((1 - ax) * texel(fx, fy) + ax * texel(fx + 1, fy))
        + ay * ((1 - ax) * texel(fx, fy + 1) + ax * texel(fx + 1, fy + 1));
}

// Mean difference between a texel and its right and lower neighbours.
double NeighbourDifference(const QlnPicture& p)
{
    double sum = 0.0;
    for (int y = 0; y + 1 < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x)
            sum += std::abs(Brightest(p, x + 1, y) - Brightest(p, x, y))
                + std::abs(Brightest(p, x, y + 1) - Brightest(p, x, y));
    return sum / (2.0 * (p.width - 1) * (p.height - 1));
}

struct Corner {
    QlnVector position;
    float u, v;
};

// A place on the sphere, rounded so that points written a hair apart meet.
std::tuple<long, long, long> Place(const QlnVector& p)
{
    return {std::lround(p.x * 100), std::lround(p.y * 100), std::lround(p.z * 100)};
}

} // namespace

// The nebula sphere is seen from inside while the show turns it every way, so wherever two of
// its triangles meet, the picture must run on across the edge: sampled along every shared edge
// with either triangle's texture coordinates it differs no more than neighbouring texels do. The
// edges at the map's wrap and round its poles are among them; and no triangle stretches across
// the wrap (its corners' u a whole picture or more apart), where it would squeeze the picture in.
TEST(ShowMeshes, NebulaRunsOnAcrossEveryEdgeOfItsSphere)
{
    const ShowMesh sphere("picture2_nebula.lwo", {"data\\picture2_nebula.jpg"});
    ASSERT_TRUE(sphere.Built());
    QlnPicture nebula;
    ASSERT_TRUE(LoadShowPicture("picture2_nebula.jpg", nebula));
    const QlnMesh& mesh = sphere.Mesh();
    using Key = std::tuple<long, long, long>;
    std::map<std::pair<Key, Key>, std::pair<Corner, Corner>> firstSeen;
    double worst = 0.0;
    int shared = 0;
    for (int32_t f = 0; f < mesh.FaceCount(); ++f) {
        const QlnFace& face = mesh.Face(f);
        const int32_t index[3] = {face.index0, face.index1, face.index2};
        const float us[3] = {face.u0, face.u1, face.u2}, vs[3] = {face.v0, face.v1, face.v2};
        Corner corners[3];
        for (int k = 0; k < 3; ++k) {
            const LitVertex& v = mesh.Vertex(index[k]);
            corners[k] = {{v.x, v.y, v.z}, us[k], vs[k]};
        }
        EXPECT_LT(std::max({us[0], us[1], us[2]}) - std::min({us[0], us[1], us[2]}), 0.5f) << "face " << f;
        for (int k = 0; k < 3; ++k) {
            Corner a = corners[k], b = corners[(k + 1) % 3];
            if (Place(b.position) < Place(a.position))
                std::swap(a, b);
            const auto edge = std::make_pair(Place(a.position), Place(b.position));
            const auto [seen, isNew] = firstSeen.emplace(edge, std::make_pair(a, b));
            if (isNew)
                continue;
            const Corner& c = seen->second.first;
            const Corner& d = seen->second.second;
            double difference = 0.0;
            constexpr int kSteps = 16;
            for (int i = 0; i <= kSteps; ++i) {
                const double t = double(i) / kSteps;
                difference += std::abs(Sample(nebula, a.u + t * (b.u - a.u), a.v + t * (b.v - a.v))
                                       - Sample(nebula, c.u + t * (d.u - c.u), c.v + t * (d.v - c.v)));
            }
            worst = std::max(worst, difference / (kSteps + 1));
            ++shared;
        }
    }
    // Points written twice to join the wrap and the poles draw as one, or the triangles that meet
    // there leave a crack the black clear shows through.
    std::map<Key, QlnVector> places;
    for (int32_t i = 0; i < mesh.VertexCount(); ++i) {
        const QlnVector p{mesh.Vertex(i).x, mesh.Vertex(i).y, mesh.Vertex(i).z};
        const auto [first, isNew] = places.emplace(Place(p), p);
        EXPECT_TRUE(isNew || Length(p - first->second) < 1e-6f) << "vertex " << i;
    }
    const double neighbours = NeighbourDifference(nebula);
    EXPECT_GT(shared, mesh.FaceCount()) << "a closed sphere shares every edge";
    EXPECT_LE(worst, neighbours) << "worst " << worst << " over " << shared << " shared edges";
    // The picture's ends meet four times round the sphere, inside its triangles; its first and
    // last rows are drawn together into the poles (and blended with each other by the wrap).
    double ends = 0.0;
    for (int y = 0; y < nebula.height; ++y)
        ends += std::abs(Brightest(nebula, nebula.width - 1, y) - Brightest(nebula, 0, y));
    EXPECT_LE(ends / nebula.height, 1.5 * neighbours) << "the picture's ends meet";
    const int rows[2] = {0, nebula.height - 1};
    int lowest = 255, highest = 0;
    for (const int y : rows)
        for (int x = 0; x < nebula.width; ++x) {
            lowest = std::min(lowest, Brightest(nebula, x, y));
            highest = std::max(highest, Brightest(nebula, x, y));
        }
    EXPECT_LE(highest - lowest, neighbours) << "the poles are one even colour";
}

// The objects the data tool wrote into the show directory, built with the show's own LWO builder
// and held against the pictures they are drawn with.
#include "show_data.h"

#include "engine/mesh.h"
#include "lightwave/lwo_reader.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <gtest/gtest.h>

#include <string>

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

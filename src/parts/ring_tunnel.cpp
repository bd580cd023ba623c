#include "parts/ring_tunnel.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/surface.h"
#include "overlay/ring_point.h"
#include "parts/glow_surface.h"
#include "render/device.h"

namespace ring_tunnel {

namespace {

// The band edges along the tunnel and the texture shift at each.
constexpr float kDepths[kBands + 1] = {-700, -200, 0, 200, 700};
constexpr float kShifts[kBands + 1] = {-0.2f, -0.1f, 0, 0.1f, 0.2f};

// Opaque white, facing -z.
LitVertex Corner(const QlnVector& ring, float z, float u, float v)
{
    return {ring.x, ring.y, z, 0, 0, -1, 0xFFFFFFFFu, u, v};
}

void ApplyCamera(const View& view, float time)
{
    QlnMatrix identity;
    SetIdentity(identity);
    view.camera->Animate(time);
    view.target->Animate(time);
    view.camera->Transform(identity);
    view.target->Transform(identity);
    view.camera->Apply();
}

} // namespace

void Quad(float a, int32_t b, int32_t band, QuadStart firstBand, LitVertex out[4])
{
    const float s = 0.2f * a;
    const QlnVector p = RingPoint(a, static_cast<float>(b));
    const QlnVector q = RingPoint(a, static_cast<float>(b + kRingStride));
    const float u0 = 0.01f * static_cast<float>(b);
    const float u1 = 0.01f * static_cast<float>(b + kRingStride);
    const float lowZ = kDepths[band], highZ = kDepths[band + 1];
    const float lowV = s + kShifts[band], highV = s + kShifts[band + 1];
    const LitVertex lowP = Corner(p, lowZ, u0, lowV);
    const LitVertex lowQ = Corner(q, lowZ, u1, lowV);
    const LitVertex highP = Corner(p, highZ, u0, highV);
    const LitVertex highQ = Corner(q, highZ, u1, highV);
    if (band == 0 && firstBand == QuadStart::Q) {
        out[0] = lowQ;
        out[1] = lowP;
        out[2] = highP;
        out[3] = highQ;
        return;
    }
    out[0] = lowP;
    out[1] = lowQ;
    out[2] = highQ;
    out[3] = highP;
}

View::View() = default;
View::~View() = default;

void MakeView(View& view, float eye, float look, QlnImage* image)
{
    view.target.Adopt(new QlnHelper());
    view.target->SetPosition({0, 0, look});
    view.camera.Adopt(new QlnCamera());
    view.camera->SetPosition({0, 0, eye});
    view.camera->SetTarget(view.target.Get());
    view.camera->SetFar(2048);
    view.camera->SetAspect(0.65f);
    view.camera->SetZoom(3.2f);
    view.surface.Adopt(MakeGlowSurface(image));
}

void Draw(const View& view, float time, float a, const QlnMatrix& turn)
{
    QlnDevice* device = QlnDevice::Current();
    // The tunnel follows from the time alone and leaves the device's state as it found it.
    if (!device->IsDrawing())
        return;
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    if (view.fog)
        view.fog->Apply();
    ApplyCamera(view, time);
    device->SetWorldMatrix(turn);
    view.surface->Apply();
    LitVertex quad[4];
    for (int32_t b = 0; b < kRingSteps; b += kRingStride) {
        for (int32_t band = 0; band < kBands; ++band) {
            Quad(a, b, band, view.firstBand, quad);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

} // namespace ring_tunnel

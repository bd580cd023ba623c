#include "parts/end_credits.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/surface.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "parts/end_credits_lines.h"
#include "parts/end_credits_tunnel.h"
#include "parts/glow_surface.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <cmath>

namespace {

float partTime = 0;
QlnImage* backImage = nullptr;
QlnSurface* tunnelSurface = nullptr;
QlnHelper* target = nullptr;
QlnCamera* camera = nullptr;
QlnFog* fog = nullptr;
// The tunnel quad being drawn.
LitVertex quad[4];
end_credits::CreditWindow credits;

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    QlnReleaseAndClear(tunnelSurface);
    QlnReleaseAndClear(camera);
    QlnReleaseAndClear(target);
    QlnReleaseAndClear(fog);
}

void MakeCameraAndFog()
{
    target = new QlnHelper();
    target->SetPosition({0, 0, 700});
    camera = new QlnCamera();
    camera->SetPosition({0, 0, 0});
    camera->SetTarget(target);
    camera->SetFar(2048);
    camera->SetAspect(0.65f);
    camera->SetZoom(3.2f);
    fog = new QlnFog();
    fog->SetEnd(250);
    fog->SetStart(150);
    fog->SetColor({0, 0, 0, 1});
}

void ApplyCamera()
{
    QlnMatrix identity;
    SetIdentity(identity);
    camera->Animate(partTime);
    target->Animate(partTime);
    camera->Transform(identity);
    target->Transform(identity);
    camera->Apply();
}

// One copy of the tunnel, turned and textured by phase a.
void DrawTunnel(float a)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    fog->Apply();
    ApplyCamera();
    // The angles are themselves cosines and sines, so each stays within one radian.
    QlnMatrix turn;
    RotationXYZ(turn, std::cos(3 * a), std::sin(2 * a), std::cos(a / 4));
    device->SetWorldMatrix(turn);
    tunnelSurface->Apply();
    for (int32_t b = 0; b < end_credits::kRingSteps; b += end_credits::kRingStride) {
        for (int32_t band = 0; band < end_credits::kTunnelBands; ++band) {
            end_credits::TunnelQuad(a, b, band, quad);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

void DrawCredits(float d)
{
    for (end_credits::CreditLine& line : credits.lines) {
        const end_credits::CreditLineDraw draw = end_credits::StepCreditLine(line, d);
        const QlnColor grey{draw.brightness, draw.brightness, draw.brightness, 1};
        DrawText(line.text, draw.position, grey, true, draw.spacing);
    }
    end_credits::RecycleCreditLine(credits);
}

} // namespace

bool EndCreditsLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr)
        return false;
    backImage = loader->Load("data\\end_back.jpg");
    if (backImage == nullptr)
        return false;
    QlnImage* textureImage = loader->Load("data\\end_texture.jpg");
    if (textureImage == nullptr)
        return false;
    tunnelSurface = MakeGlowSurface(textureImage);
    MakeCameraAndFog();
    return true;
}

void EndCreditsReset()
{
    partTime = 0;
    end_credits::ResetCreditWindow(credits);
}

bool EndCreditsRender()
{
    const float t = partTime;
    const float d = ShowTimer()->Delta();
    QlnDevice::Current()->ClearDepth();
    backImage->DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawTunnel(0.007f * t);
    DrawTunnel(0.009f * (200 - t));
    DrawScanLinesAlternate();
    DrawCredits(d);
    partTime += d;
    return true;
}

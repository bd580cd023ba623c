#include "parts/end_credits.h"

#include "engine/fog.h"
#include "engine/surface.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "parts/end_credits_lines.h"
#include "parts/ring_tunnel.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <cmath>
#include <initializer_list>

namespace {

struct EndCredits {
    float partTime = 0;
    QlnImage* backImage = nullptr; // its loader's
    ring_tunnel::View tunnel;
    end_credits::CreditWindow credits;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
EndCredits* state = new EndCredits();

// The tunnel is fogged to black with depth.
void MakeTunnel(QlnImage* image)
{
    ring_tunnel::MakeView(state->tunnel, 0, 700, image);
    state->tunnel.fog.Adopt(new QlnFog());
    QlnFog* fog = state->tunnel.fog.Get();
    fog->SetEnd(250);
    fog->SetStart(150);
    fog->SetColor({0, 0, 0, 1});
}

// Two copies of the tunnel, each turned and textured by its phase.
void DrawTunnels(float t)
{
    for (const float a : {0.007f * t, 0.009f * (200 - t)}) {
        // The angles are themselves cosines and sines, so each stays within one radian.
        QlnMatrix turn;
        RotationXYZ(turn, Cosine(3 * a), Sine(2 * a), Cosine(a / 4));
        ring_tunnel::Draw(state->tunnel, t, a, turn);
    }
}

void DrawCredits(float d)
{
    for (end_credits::CreditLine& line : state->credits.lines) {
        const end_credits::CreditLineDraw draw = end_credits::StepCreditLine(line, d);
        const QlnColor grey{draw.brightness, draw.brightness, draw.brightness, 1};
        DrawText(line.text, draw.position, grey, true, draw.spacing);
    }
    end_credits::RecycleCreditLine(state->credits);
}

} // namespace

bool EndCreditsLoad(QlnImageLoader& loader)
{
    delete state;
    state = new EndCredits();
    state->backImage = loader.Load("data\\end_back.jpg");
    if (state->backImage == nullptr)
        return false;
    QlnImage* textureImage = loader.Load("data\\end_texture.jpg");
    if (textureImage == nullptr)
        return false;
    MakeTunnel(textureImage);
    return true;
}

void EndCreditsReset()
{
    state->partTime = 0;
    end_credits::ResetCreditWindow(state->credits);
}

bool EndCreditsRender(float d)
{
    const float t = state->partTime;
    QlnDevice::Current()->ClearDepth();
    state->backImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawTunnels(t);
    DrawScanLinesAlternate(d);
    DrawCredits(d);
    state->partTime = t + d;
    return true;
}

#include "engine/fountain.h"

#include "engine/random.h"
#include "render/device.h"

namespace {

// A draw of the show's sequence scaled to 0..0.999.
double RandomFraction() { return (QlnRandom::Shared().Next15() % 1000) * 0.001; }

LitVertex QuadCorner(float x, float y, float z, float u, float v)
{
    LitVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.nz = -1;
    vertex.color = 0xFFFFFFFFu;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

LitVertex* SharedQuadBuffer()
{
    static LitVertex buffer[QlnFountain::kBufferVertices];
    return buffer;
}

} // namespace

QlnFountain::QlnFountain(int32_t count) : QlnParticleSystem(count) { ResetParticles(); }

void QlnFountain::ResetParticles()
{
    for (int32_t i = 0; i < ParticleCount(); ++i)
        SpawnParticle(i);
}

void QlnFountain::SpawnParticle(int32_t index)
{
    QlnParticle& particle = Particle(index);
    particle.position = Position();
    const double rx = RandomFraction();
    const double ry = RandomFraction();
    const double rz = RandomFraction();
    particle.velocity.x = static_cast<float>((rx * 0.005 - 0.0015) * 0.1);
    particle.velocity.y = static_cast<float>((ry * 0.1 + 0.02) * 0.1);
    particle.velocity.z = static_cast<float>((rz * 0.004 - 0.0015) * 0.1);
    particle.acceleration = QlnVector{0, -0.00006f, 0};
    particle.age = 0;
}

void QlnFountain::Animate(float time)
{
    AnimatePositionAndRotation(time);
    const float dt = time - LastTime();
    for (int32_t i = 0; i < ParticleCount(); ++i)
        StepParticle(i, dt);
    SetLastTime(time);
}

// A particle that falls below the node starts again and still ages by dt in the same step.
void QlnFountain::StepParticle(int32_t index, float dt)
{
    QlnParticle& particle = Particle(index);
    particle.position = particle.position + particle.velocity * dt;
    particle.velocity = particle.velocity + particle.acceleration * dt;
    if (particle.position.y < Position().y)
        SpawnParticle(index);
    particle.age += dt;
    if (particle.age > kMaxAge)
        SpawnParticle(index);
    particle.size = particle.age * 0.01f * 0.07f + 0.015f;
}

void QlnFountain::Render(int32_t pass)
{
    if (!BeginDraw(pass))
        return;
    QlnDevice* device = QlnDevice::Current();
    const QlnMatrix view = device->GetViewMatrix();
    QlnMatrix identity;
    SetIdentity(identity);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    LitVertex* quad = SharedQuadBuffer();
    for (int32_t i = 0; i < ParticleCount(); ++i) {
        const QlnParticle& particle = Particle(i);
        const QlnVector c = TransformPoint(particle.position, view);
        const float s = particle.size;
        quad[0] = QuadCorner(c.x - s, c.y + s, c.z, 0, 1);
        quad[1] = QuadCorner(c.x + s, c.y + s, c.z, 1, 1);
        quad[2] = QuadCorner(c.x - s, c.y - s, c.z, 0, 0);
        quad[3] = QuadCorner(c.x + s, c.y - s, c.z, 1, 0);
        device->DrawTriangleStrip(quad, 4);
    }
    device->PopState();
}

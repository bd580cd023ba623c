// QlnParticleSystem: the abstract node for camera-facing textured quads. It owns a fixed
// number of particles, the surface they are drawn with, a world matrix and the time of its
// previous Animate. QlnFountain and QlnSprite are its two kinds.
#pragma once

#include "engine/node.h"

#include <cstdint>

class QlnSurface;

struct QlnParticle {
    QlnVector position; // world coordinates
    QlnVector velocity{0, 0, 1};
    QlnVector acceleration{0, 0, 1};
    float age = 0;
    float size = 1; // half the edge of its quad
};

// System flag bits.
constexpr int32_t kQlnParticlesHidden = 1;
constexpr int32_t kQlnParticlesNoFog = 2;

class QlnParticleSystem : public QlnNode {
public:
    static constexpr const char* kTypeName = "qln3d_psys";

    // count particles in their initial state; none when the block cannot be allocated.
    explicit QlnParticleSystem(int32_t count);
    ~QlnParticleSystem() override;

    QlnSurface* Surface() const { return surface_.Get(); }
    // Holds a reference to the surface (or none); a system without a surface is not drawn.
    void SetSurface(QlnSurface* surface);
    int32_t ParticleCount() const { return particleCount_; }
    QlnParticle& Particle(int32_t index) { return particles_[index]; }
    const QlnParticle& Particle(int32_t index) const { return particles_[index]; }
    int32_t Flags() const { return flags_; }
    void SetFlags(int32_t flags) { flags_ = flags; }
    float LastTime() const { return lastTime_; }
    void SetLastTime(float time) { lastTime_ = time; }
    const QlnMatrix& WorldMatrix() const { return world_; }

    int32_t GetType() const override { return kQlnNodeParticleSystem; }
    // world = R x T x parent, then the children with the world matrix.
    void Transform(const QlnMatrix& parent) override;
    void RenderAll() override;

    // Puts every particle back to its start, in index order.
    virtual void ResetParticles() = 0;
    // Puts one particle back to its start.
    virtual void SpawnParticle(int32_t index) = 0;

protected:
    // PushState and the modes both kinds draw with (no depth writes, no culling, no lighting,
    // fog off when asked), then the surface. False, with nothing pushed, when there is nothing
    // to draw for this pass.
    bool BeginDraw(int32_t pass) const;

private:
    QlnRef<QlnSurface> surface_;
    int32_t particleCount_ = 0;
    QlnParticle* particles_ = nullptr;
    QlnMatrix world_;
    float lastTime_ = 0;
    int32_t flags_ = 0;
};

// QlnLwoSurface: one surface of an LWO object: its name from SRFS, its values from SURF.
#pragma once

#include "engine/object.h"
#include "lightwave/lwo_texture.h"
#include "render/matrix.h"

class QlnLwoSurface : public QlnNamedObject {
public:
    explicit QlnLwoSurface(const char* name) : QlnNamedObject(name) {}

    // COLR values are kept as read, 0 to 255, not scaled.
    QlnColor colour{1, 1, 1, 1};
    uint32_t flags = 0;
    float luminosity = 0, diffuse = 0, specular = 0, reflection = 0, transparency = 0, glossiness = 0;
    QlnRef<QlnLwoTexture> colourTexture, diffuseTexture, specularTexture, reflectionTexture, transparencyTexture,
        bumpTexture;
};

#include "parts/glow_surface.h"

#include "engine/surface.h"
#include "engine/texture.h"

QlnSurface* MakeGlowSurface(QlnImage* image)
{
    auto* texture = new QlnTexture();
    texture->SetImage(image);
    auto* surface = new QlnSurface();
    surface->SetColorTexture(texture);
    texture->Release(); // the surface holds it now
    surface->SetFlags(kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture);
    return surface;
}

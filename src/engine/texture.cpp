#include "engine/texture.h"

#include "render/image.h"

QlnTexture::QlnTexture(const char* name) : QlnNamedObject(name) {}

QlnTexture::~QlnTexture() = default;

void QlnTexture::SetImage(QlnImage* image) { image_.Set(image); }

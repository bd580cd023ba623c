#include "overlay/show_singletons.h"

namespace {
QlnImageLoader* imageLoader = nullptr;
QlnTimer* showTimer = nullptr;
} // namespace

QlnImageLoader* ShowImageLoader() { return imageLoader; }
QlnTimer* ShowTimer() { return showTimer; }
void SetShowImageLoader(QlnImageLoader* loader) { imageLoader = loader; }
void SetShowTimer(QlnTimer* timer) { showTimer = timer; }

// The show's image loader and timer, the one handle to each for the modules and the main loop.
// Start-up makes and sets them; the image loader lives to the end of the process, shutdown clears
// the timer and releases it.
#pragma once

class QlnImageLoader;
class QlnTimer;

QlnImageLoader* ShowImageLoader();
QlnTimer* ShowTimer();
void SetShowImageLoader(QlnImageLoader* loader);
void SetShowTimer(QlnTimer* timer);

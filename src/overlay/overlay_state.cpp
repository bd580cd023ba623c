#include "overlay/overlay_state.h"

OverlayState& Overlay()
{
    static OverlayState state;
    return state;
}

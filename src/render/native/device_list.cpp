#include "render/device_list.h"

#include <cctype>
#include <cstdio>
#include <new>

#include <SDL2/SDL.h>

#include "render/gl_renderer_name.h"

namespace {

// A display's own name, or "Display n" when the video driver gives none worth showing.
void DisplayLabel(int display, char* out, size_t size)
{
    const char* name = SDL_GetDisplayName(display);
    bool meaningful = false;
    for (const char* c = name; c && *c; ++c)
        meaningful = meaningful || std::isalpha(static_cast<unsigned char>(*c));
    if (meaningful)
        std::snprintf(out, size, "%s", name);
    else
        std::snprintf(out, size, "Display %d", display + 1);
}

} // namespace

QlnDeviceList::QlnDeviceList()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    char renderer[128];
    QlnGlRendererName(renderer, sizeof renderer);
    const int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display) {
        // One display needs no label; with several, the label tells them apart.
        char label[128], name[300];
        DisplayLabel(display, label, sizeof label);
        if (displays == 1)
            std::snprintf(name, sizeof name, "%s", renderer);
        else
            std::snprintf(name, sizeof name, "%s: %s", label, renderer);
        QlnDeviceInfo* info = new (std::nothrow) QlnDeviceInfo(name, display);
        if (!info)
            break;
        items_.Append(info);
        info->Release(); // the list holds the only reference
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

QlnDeviceInfo* QlnDeviceList::Item(int32_t index) const
{
    return index >= 0 && index < items_.Count() ? items_.At(index) : nullptr;
}

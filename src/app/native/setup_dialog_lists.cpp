#include "app/setup_dialog.h"

#include "platform/sound_device_list.h"
#include "render/device_list.h"

namespace {

std::vector<std::string> D3DDeviceNames()
{
    std::vector<std::string> names;
    auto* list = new QlnDeviceList;
    for (int32_t i = 0; i < list->Count(); ++i)
        names.emplace_back(list->Item(i)->Name() ? list->Item(i)->Name() : "");
    list->Release();
    return names;
}

std::vector<std::string> SoundDeviceDescriptions()
{
    std::vector<std::string> descriptions;
    auto* list = new QlnSoundDeviceList;
    for (int32_t i = 0; i < list->Count(); ++i)
        descriptions.emplace_back(list->Item(i)->Description() ? list->Item(i)->Description() : "");
    list->Release();
    return descriptions;
}

} // namespace

bool RunShowSetupDialog(RunSettings& settings, const char* title, const char* information)
{
    SetupDialogContent content;
    content.title = title;
    content.information = information;
    content.d3dDevices = D3DDeviceNames();
    content.soundDevices = SoundDeviceDescriptions();
    return RunSetupDialog(content, settings);
}

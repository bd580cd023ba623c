#include "app/viewer_host.h"

#include "app/run_settings.h"
#include "app/setup_dialog.h"
#include "app/startup.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/device_list.h"
#include "render/target_size.h"

namespace {

constexpr int kWidth = kQlnTargetWidth, kHeight = kQlnTargetHeight, kBitsPerPixel = 16;
constexpr uint32_t kVisiblePopup = kQlnWindowVisible;

} // namespace

bool ViewerHost::ChooseSettings(RunSettings& settings, const char* information)
{
    return RunShowSetupDialog(settings, kShowTitle, information);
}

QlnWindow* ViewerHost::MakeWindow(const char* title) { return new QlnWindow(kWidth, kHeight, kVisiblePopup, title); }

bool ViewerHost::InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings& settings)
{
    const int32_t mode = settings.windowMode ? kDeviceWindowed : kDeviceFullScreen;
    if (settings.autoDetectD3D)
        return device.InitDefault(kWidth, kHeight, kBitsPerPixel, mode, window);
    // A position that names no entry (an empty list leaves -1) takes the default display.
    QlnDeviceList devices;
    if (UsesDefaultD3DDevice(settings, devices.Count()))
        return device.InitDefault(kWidth, kHeight, kBitsPerPixel, mode, window);
    return device.Init(devices.Item(settings.d3dDevice), kWidth, kHeight, kBitsPerPixel, mode, window);
}

void ViewerHost::HidePointer() { QlnWindow::HidePointer(); }

int ViewerHost::NextKey(QlnWindow* window) { return window != nullptr ? window->Pump() : 0; }

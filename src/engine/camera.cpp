#include "engine/camera.h"

#include "render/device.h"

QlnCamera::QlnCamera(const char* name) : QlnNode(name) { SetIdentity(view_); }

void QlnCamera::SetZoom(float zoom) { fieldOfView_ = 3.1415927f / zoom; }

void QlnCamera::Animate(float time)
{
    AnimatePositionAndRotation(time);
    float zoom = 0;
    if (QlnEvaluateScalar(zoomChannel_.Get(), time, zoom))
        SetZoom(zoom);
}

void QlnCamera::Transform(const QlnMatrix& parent)
{
    if (Target()) {
        QlnMatrix lookAt, roll;
        LookAtLH(lookAt, Position(), Target()->Position(), QlnVector{0, 1, 0});
        RotationYawPitchRoll(roll, 0, 0, Rotation().z);
        MultiplyAffine(view_, lookAt, roll);
        MultiplyAffine(view_, view_, parent);
    } else {
        QlnMatrix inverse;
        ComposeInverseLocal(inverse);
        MultiplyAffine(view_, inverse, parent);
    }
    TransformChildren(view_);
}

void QlnCamera::Apply() const
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    device->SetProjection(near_, far_, fieldOfView_, aspect_);
    device->SetViewMatrix(view_);
}

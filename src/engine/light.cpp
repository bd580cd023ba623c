#include "engine/light.h"

#include "render/device.h"

QlnLight::QlnLight() : QlnNode(kTypeName) { SetIdentity(matrix_); }

void QlnLight::Animate(float time)
{
    QlnEvaluateScalar(diffuseLevelChannel_.Get(), time, diffuseLevel_);
    QlnEvaluateScalar(rangeChannel_.Get(), time, range_);
    AnimatePositionAndRotation(time);
}

// The direction is the rotation angles taken as a vector and normalised, as the lights of the
// loaded scenes expect it; a zero rotation keeps the previous direction.
void QlnLight::Transform(const QlnMatrix& parent)
{
    QlnMatrix local;
    if (Target())
        LookAtLH(local, Position(), Target()->Position(), QlnVector{0, 1, 0});
    else
        ComposeInverseLocal(local);
    MultiplyAffine(matrix_, local, parent);
    const float length = Length(Rotation());
    if (length != 0)
        direction_ = Rotation() * (1 / length);
    TransformChildren(matrix_);
}

void QlnLight::Apply() const
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    const QlnColor ambient = ScaledColor(ambientColor_, ambientLevel_);
    const QlnColor diffuse = ScaledColor(diffuseColor_, diffuseLevel_);
    const QlnColor specular = ScaledColor(specularColor_, specularLevel_);
    switch (lightType_) {
    case kPoint:
        device->SetPointLight(ambient, diffuse, specular, Position(), direction_, range_, 0, deviceLightIndex_);
        break;
    case kDirectional:
        device->SetDirectionalLight(ambient, diffuse, specular, Position(), direction_, range_, 0, deviceLightIndex_);
        break;
    case kSpot:
        device->SetSpotLight(ambient, diffuse, specular, Position(), direction_, range_, 0, 0, 0, deviceLightIndex_);
        break;
    default: break;
    }
}

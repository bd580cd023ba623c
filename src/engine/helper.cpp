#include "engine/helper.h"

QlnHelper::QlnHelper(const char* name) : QlnNode(name) { SetIdentity(world_); }

void QlnHelper::Animate(float time)
{
    QlnEvaluateVector(scaleChannel_.Get(), time, scale_);
    AnimatePositionAndRotation(time);
}

void QlnHelper::Transform(const QlnMatrix& parent)
{
    QlnMatrix local;
    ComposeLocal(local, scale_);
    MultiplyAffine(world_, local, parent);
    TransformChildren(world_);
}

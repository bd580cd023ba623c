#include "engine/keyframes.h"

#include <cmath>
#include <new>

namespace {

constexpr int32_t kResultRow = 0;
constexpr int32_t kIncomingRow = 1;
constexpr int32_t kOutgoingRow = 2;
constexpr int32_t kFirstKeyRow = 3;

} // namespace

QlnKeyframes::QlnKeyframes(const char* name, int32_t keyCount, int32_t channelCount) : QlnNamedObject(name)
{
    if (keyCount <= 0 || channelCount <= 0)
        return;
    keys_ = new (std::nothrow) QlnKey[keyCount];
    values_ = new (std::nothrow) float[(keyCount + kFirstKeyRow) * channelCount]();
    if (!keys_ || !values_) {
        delete[] keys_;
        delete[] values_;
        keys_ = nullptr;
        values_ = nullptr;
        return;
    }
    keyCount_ = keyCount;
    channelCount_ = channelCount;
    for (int32_t i = 0; i < keyCount_; ++i)
        keys_[i].values = Row(kFirstKeyRow + i);
}

QlnKeyframes::~QlnKeyframes()
{
    delete[] values_;
    delete[] keys_;
}

// Before the first key the channel holds the first key's values, after the last the last key's;
// a time exactly on an inner key starts the following segment.
void QlnKeyframes::FindSegment(float time, int32_t& segment, float& fraction) const
{
    if (time <= keys_[0].time) {
        segment = 0;
        fraction = 0;
        return;
    }
    if (time >= keys_[keyCount_ - 1].time) {
        segment = keyCount_ - 2;
        fraction = 1;
        return;
    }
    segment = 0;
    while (segment + 1 < keyCount_ - 1 && time >= keys_[segment + 1].time)
        ++segment;
    const float start = keys_[segment].time;
    fraction = (time - start) / (keys_[segment + 1].time - start);
}

void QlnKeyframes::ComputeTwoKeyTangents(float* outgoing, float* incoming)
{
    const QlnKey& k0 = keys_[0];
    const QlnKey& k1 = keys_[1];
    for (int32_t j = 0; j < channelCount_; ++j) {
        const float delta = k1.values[j] - k0.values[j];
        outgoing[j] = (1 - k0.tension) * delta;
        incoming[j] = (1 - k1.tension) * delta;
    }
}

// The outgoing tangent of the segment's start key and the incoming tangent of its end key.
// Inner keys use both neighbours, scaled for uneven key spacing; the first and last keys
// derive theirs from the segment and the other end's tangent.
void QlnKeyframes::ComputeTangents(int32_t p, float* outgoing, float* incoming)
{
    const QlnKey& k0 = keys_[p];
    const QlnKey& k1 = keys_[p + 1];
    const bool hasPrevious = p > 0;
    const bool hasNext = p + 1 < keyCount_ - 1;
    if (hasPrevious) {
        const QlnKey& before = keys_[p - 1];
        const float dtPrev = k0.time - before.time;
        const float dtNext = k1.time - k0.time;
        const float adjust = (1 - std::fabs(k0.continuity)) * (dtNext / (dtPrev + dtNext) - 0.5f) + 0.5f;
        const float inFactor = adjust * (1 - k0.tension) * (1 + k0.continuity) * (1 + k0.bias);
        const float outFactor = adjust * (1 - k0.tension) * (1 - k0.continuity) * (1 - k0.bias);
        for (int32_t j = 0; j < channelCount_; ++j)
            outgoing[j] = inFactor * (k0.values[j] - before.values[j]) + outFactor * (k1.values[j] - k0.values[j]);
    }
    if (hasNext) {
        const QlnKey& after = keys_[p + 2];
        const float dtPrev = k1.time - k0.time;
        const float dtNext = after.time - k1.time;
        const float adjust = (1 - std::fabs(k1.continuity)) * (dtPrev / (dtPrev + dtNext) - 0.5f) + 0.5f;
        const float inFactor = adjust * (1 - k1.tension) * (1 - k1.continuity) * (1 + k1.bias);
        const float outFactor = adjust * (1 - k1.tension) * (1 + k1.continuity) * (1 - k1.bias);
        for (int32_t j = 0; j < channelCount_; ++j)
            incoming[j] = inFactor * (k1.values[j] - k0.values[j]) + outFactor * (after.values[j] - k1.values[j]);
    }
    if (!hasPrevious)
        for (int32_t j = 0; j < channelCount_; ++j)
            outgoing[j] = (1 - k0.tension) * (1.5f * (k1.values[j] - k0.values[j]) - 0.5f * incoming[j]);
    if (!hasNext)
        for (int32_t j = 0; j < channelCount_; ++j)
            incoming[j] = (1 - k1.tension) * (1.5f * (k1.values[j] - k0.values[j]) - 0.5f * outgoing[j]);
}

const float* QlnKeyframes::Evaluate(float time)
{
    if (keyCount_ == 0)
        return nullptr;
    float* result = Row(kResultRow);
    if (keyCount_ == 1) {
        for (int32_t j = 0; j < channelCount_; ++j)
            result[j] = keys_[0].values[j];
        return result;
    }
    int32_t p = 0;
    float s = 0;
    FindSegment(time, p, s);
    float* outgoing = Row(kOutgoingRow);
    float* incoming = Row(kIncomingRow);
    if (keyCount_ == 2)
        ComputeTwoKeyTangents(outgoing, incoming);
    else
        ComputeTangents(p, outgoing, incoming);

    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = 3 * s2 - 2 * s3;
    const float h11 = s3 - s2;
    const float* p0 = keys_[p].values;
    const float* p1 = keys_[p + 1].values;
    for (int32_t j = 0; j < channelCount_; ++j)
        result[j] = h00 * p0[j] + h10 * outgoing[j] + h01 * p1[j] + h11 * incoming[j];
    return result;
}

bool QlnEvaluateVector(QlnKeyframes* channel, float time, QlnVector& out)
{
    if (!channel)
        return false;
    const float* values = channel->Evaluate(time);
    if (!values)
        return false;
    out = QlnVector{values[0], values[1], values[2]};
    return true;
}

bool QlnEvaluateScalar(QlnKeyframes* channel, float time, float& out)
{
    if (!channel)
        return false;
    const float* values = channel->Evaluate(time);
    if (!values)
        return false;
    out = values[0];
    return true;
}

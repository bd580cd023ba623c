#include "app/frame_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kWeightOne = 4096; // 12 fraction bits
constexpr int kWeightBits = 12;
constexpr int kRowBits = 8; // fraction bits kept between the two passes

} // namespace

FrameFit FitFrame(int outputWidth, int outputHeight, int targetWidth, int targetHeight, int maxScale)
{
    FrameFit fit;
    fit.outputWidth = outputWidth;
    fit.outputHeight = outputHeight;
    // The widest picture of the target's shape that fits; its height follows, rounded.
    const int64_t widthByHeight = static_cast<int64_t>(outputHeight) * targetWidth / targetHeight;
    fit.pictureWidth = static_cast<int>(std::min<int64_t>(outputWidth, widthByHeight));
    fit.pictureHeight = static_cast<int>(std::min<int64_t>(
        outputHeight, (static_cast<int64_t>(fit.pictureWidth) * targetHeight + targetWidth / 2) / targetWidth));
    fit.pictureX = (outputWidth - fit.pictureWidth) / 2;
    fit.pictureY = (outputHeight - fit.pictureHeight) / 2;
    const int byWidth = (fit.pictureWidth + targetWidth - 1) / targetWidth;
    const int byHeight = (fit.pictureHeight + targetHeight - 1) / targetHeight;
    fit.renderScale = std::clamp(std::max(byWidth, byHeight), 1, maxScale);
    return fit;
}

FrameFitter::FrameFitter(const FrameFit& fit, int sourceWidth, int sourceHeight)
    : fit_(fit), sourceWidth_(sourceWidth), sourceHeight_(sourceHeight),
      identity_(fit.pictureWidth == sourceWidth && fit.pictureHeight == sourceHeight && fit.outputWidth == sourceWidth
                && fit.outputHeight == sourceHeight),
      placeOnly_(fit.pictureWidth == sourceWidth && fit.pictureHeight == sourceHeight)
{
    if (identity_)
        return;
    // The bars are black from the start and nothing draws over them.
    output_.assign(static_cast<size_t>(fit.outputWidth) * fit.outputHeight * 4, 0);
    for (size_t i = 3; i < output_.size(); i += 4)
        output_[i] = 255;
    if (placeOnly_)
        return;
    horizontal_ = MakeTaps(sourceWidth, fit.pictureWidth);
    vertical_ = MakeTaps(sourceHeight, fit.pictureHeight);
    rows_.resize(static_cast<size_t>(fit.pictureWidth) * sourceHeight * 4);
}

// Each output pixel covers [i x ratio, (i + 1) x ratio) of the source; a source pixel's weight
// is the part of it inside that span. When the output is larger, the span is widened to one
// source pixel centred on the output's, which blends neighbours linearly.
FrameFitter::Taps FrameFitter::MakeTaps(int sourceSize, int outputSize)
{
    Taps taps;
    const double ratio = static_cast<double>(sourceSize) / outputSize;
    const double width = std::max(ratio, 1.0);
    taps.taps = static_cast<int>(std::ceil(width)) + 1;
    taps.first.resize(outputSize);
    taps.weights.assign(static_cast<size_t>(outputSize) * taps.taps, 0);
    for (int i = 0; i < outputSize; ++i) {
        const double centre = (i + 0.5) * ratio;
        const double begin = std::max(0.0, centre - width / 2);
        const double end = std::min(static_cast<double>(sourceSize), centre + width / 2);
        const int first = std::min(static_cast<int>(begin), sourceSize - 1);
        taps.first[i] = first;
        uint16_t* weights = &taps.weights[static_cast<size_t>(i) * taps.taps];
        int total = 0, largest = 0;
        for (int k = 0; k < taps.taps && first + k < sourceSize; ++k) {
            const double overlap = std::min(end, first + k + 1.0) - std::max(begin, first + k + 0.0);
            weights[k] = static_cast<uint16_t>(std::lround(std::max(overlap, 0.0) / (end - begin) * kWeightOne));
            total += weights[k];
            largest = weights[k] > weights[largest] ? k : largest;
        }
        // Rounding must not brighten or darken a flat area: the weights add up to exactly one.
        weights[largest] = static_cast<uint16_t>(weights[largest] + kWeightOne - total);
    }
    return taps;
}

void FrameFitter::FilterRows(const uint8_t* source)
{
    const int taps = horizontal_.taps;
    for (int y = 0; y < sourceHeight_; ++y) {
        const uint8_t* row = source + static_cast<size_t>(y) * sourceWidth_ * 4;
        uint16_t* out = &rows_[static_cast<size_t>(y) * fit_.pictureWidth * 4];
        for (int x = 0; x < fit_.pictureWidth; ++x) {
            const uint8_t* pixel = row + static_cast<size_t>(horizontal_.first[x]) * 4;
            const uint16_t* weights = &horizontal_.weights[static_cast<size_t>(x) * taps];
            const int count = std::min(taps, sourceWidth_ - horizontal_.first[x]);
            uint32_t sum[3] = {};
            for (int k = 0; k < count; ++k, pixel += 4) {
                if (weights[k] == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    sum[c] += static_cast<uint32_t>(weights[k]) * pixel[c];
            }
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = static_cast<uint16_t>(sum[c] >> (kWeightBits - kRowBits));
        }
    }
}

void FrameFitter::FilterColumns()
{
    const int taps = vertical_.taps;
    const size_t rowStride = static_cast<size_t>(fit_.pictureWidth) * 4;
    constexpr int shift = kWeightBits + kRowBits;
    for (int y = 0; y < fit_.pictureHeight; ++y) {
        const uint16_t* weights = &vertical_.weights[static_cast<size_t>(y) * taps];
        const uint16_t* first = &rows_[vertical_.first[y] * rowStride];
        uint8_t* out = &output_[((static_cast<size_t>(fit_.pictureY) + y) * fit_.outputWidth + fit_.pictureX) * 4];
        const int rowsLeft = sourceHeight_ - vertical_.first[y];
        for (size_t i = 0; i < rowStride; ++i) {
            if (i % 4 == 3)
                continue; // alpha stays opaque
            uint32_t sum = 1u << (shift - 1);
            for (int k = 0; k < taps && k < rowsLeft; ++k)
                sum += static_cast<uint32_t>(weights[k]) * first[k * rowStride + i];
            out[i] = static_cast<uint8_t>(std::min<uint32_t>(sum >> shift, 255));
        }
    }
}

void FrameFitter::PlaceRows(const uint8_t* source)
{
    const size_t rowBytes = static_cast<size_t>(sourceWidth_) * 4;
    for (int y = 0; y < sourceHeight_; ++y) {
        uint8_t* out = &output_[((static_cast<size_t>(fit_.pictureY) + y) * fit_.outputWidth + fit_.pictureX) * 4];
        std::memcpy(out, source + y * rowBytes, rowBytes);
    }
}

const uint8_t* FrameFitter::Fit(const uint8_t* source)
{
    if (identity_)
        return source;
    if (placeOnly_) {
        PlaceRows(source);
        return output_.data();
    }
    FilterRows(source);
    FilterColumns();
    return output_.data();
}

#include "support/offscreen_device.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "render/png_writer.h"

void PrintTo(const QlnRgba& p, std::ostream* os)
{
    *os << "(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ", " << int{p.a} << ")";
}

QlnOffscreenDevice::QlnOffscreenDevice(int32_t scale, int32_t width, int32_t height)
    : device_(new QlnDevice), scale_(scale)
{
    ok_ = device_->InitOffscreen(width, height, scale);
}

QlnOffscreenDevice::~QlnOffscreenDevice() { device_->Release(); }

bool QlnOffscreenDevice::Read()
{
    frame_.resize(static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * 4);
    return device_->ReadFrame(frame_.data(), static_cast<int64_t>(frame_.size()));
}

QlnRgba QlnOffscreenDevice::At(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || frame_.empty())
        return QlnRgba{};
    const uint8_t* p =
        frame_.data() + (static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)) * 4;
    return QlnRgba{p[0], p[1], p[2], p[3]};
}

QlnRgba QlnOffscreenDevice::AtTarget(int32_t x, int32_t y) const
{
    return At(x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
}

bool QlnOffscreenDevice::WritePng(const char* fileName) const
{
    return !frame_.empty() && QlnWritePng(fileName, frame_.data(), Width(), Height(), 1);
}

int32_t QlnPixelDistance(const QlnRgba& a, const QlnRgba& b)
{
    const int32_t d[4] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)};
    int32_t largest = 0;
    for (int32_t v : d)
        largest = std::max(largest, v);
    return largest;
}

void OffscreenDeviceTest::SetUp()
{
    target_ = std::make_unique<QlnOffscreenDevice>(Scale());
    ASSERT_TRUE(target_->Ok()) << "no offscreen OpenGL 3.3 context (Mesa's surfaceless EGL is needed)";
}

QlnRgba OffscreenDeviceTest::ReadTarget(int32_t x, int32_t y)
{
    EXPECT_TRUE(target_->Read());
    return target_->AtTarget(x, y);
}

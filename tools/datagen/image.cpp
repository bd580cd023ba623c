#include "image.h"

#include <cmath>

namespace datagen {
namespace {

uint8_t ToByte(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 1.0)
        return 255;
    return static_cast<uint8_t>(std::floor(v * 255.0 + 0.5));
}

int WrapIndex(int i, int n) { return ((i % n) + n) % n; }

// One box pass along rows (horizontal) or columns, over a zero-padded edge.
void BoxPass(const std::vector<double>& in, std::vector<double>& out, int width, int height, int radius,
             bool horizontal)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const double scale = 1.0 / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto index = [&](int i) {
            return horizontal ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line;
        };
        double sum = 0.0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length)
                sum += in[index(i)];
        for (int i = 0; i < length; ++i) {
            out[index(i)] = sum * scale;
            const int add = i + radius + 1;
            const int remove = i - radius;
            if (add < length)
                sum += in[index(add)];
            if (remove >= 0)
                sum -= in[index(remove)];
        }
    }
}

} // namespace

Rgb Image::SampleWrapped(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double tx = x - fx;
    const double ty = y - fy;
    const int x0 = WrapIndex(static_cast<int>(fx), width_);
    const int y0 = WrapIndex(static_cast<int>(fy), height_);
    const int x1 = WrapIndex(x0 + 1, width_);
    const int y1 = WrapIndex(y0 + 1, height_);
    const Rgb top = MixRgb(At(x0, y0), At(x1, y0), tx);
    const Rgb bottom = MixRgb(At(x0, y1), At(x1, y1), tx);
    return MixRgb(top, bottom, ty);
}

std::vector<uint8_t> Image::ToRgb8() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 3);
    for (const Rgb& p : pixels_) {
        bytes.push_back(ToByte(p.r));
        bytes.push_back(ToByte(p.g));
        bytes.push_back(ToByte(p.b));
    }
    return bytes;
}

double Mask::Sample(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double tx = x - fx;
    const double ty = y - fy;
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double top = AtOrZero(x0, y0) + (AtOrZero(x0 + 1, y0) - AtOrZero(x0, y0)) * tx;
    const double bottom = AtOrZero(x0, y0 + 1) + (AtOrZero(x0 + 1, y0 + 1) - AtOrZero(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

Mask Mask::Blurred(int radius) const
{
    Mask result = *this;
    if (radius <= 0)
        return result;
    std::vector<double> scratch(values_.size());
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(result.values_, scratch, width_, height_, radius, true);
        BoxPass(scratch, result.values_, width_, height_, radius, false);
    }
    return result;
}

} // namespace datagen

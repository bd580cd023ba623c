#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb MixRgb(Rgb a, Rgb b, double t) { return a + (b - a) * t; }
// A colour from 0..255 components, the way artists pick them.
inline Rgb Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A picture being painted: RGB in floating point, nominally 0..1, row 0 at the top.
class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Bilinear sample with wrap-around, coordinates in pixels.
    Rgb SampleWrapped(double x, double y) const;

    // 8-bit RGB triples, rows top to bottom, each component clamped and rounded.
    std::vector<uint8_t> ToRgb8() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// One channel of coverage or intensity (text masks, glow sources).
class Mask {
public:
    Mask(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    double& At(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }
    double At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
    // Zero outside the mask.
    double AtOrZero(int x, int y) const { return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0.0 : At(x, y); }
    // Bilinear sample, zero outside.
    double Sample(double x, double y) const;
    // Approximate gaussian blur: three box passes of the given radius in each direction.
    Mask Blurred(int radius) const;

private:
    int width_;
    int height_;
    std::vector<double> values_;
};

} // namespace datagen

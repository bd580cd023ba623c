// FrameFit: the show's 4:3 picture placed in an output frame of any size, centred between black
// bars, and the whole scale to render at so that the picture is made smaller, never larger.
// FrameFitter turns rendered frames into output frames with an area-average filter.
#pragma once

#include <cstdint>
#include <vector>

struct FrameFit {
    int outputWidth = 0, outputHeight = 0;
    int pictureX = 0, pictureY = 0;          // the picture's top-left corner in the output
    int pictureWidth = 0, pictureHeight = 0; // 4:3, as large as the output allows
    int renderScale = 1;                     // smallest whole scale whose frame covers the picture
};

// The fit of a targetWidth x targetHeight frame (4:3) into outputWidth x outputHeight; the scale
// is at most maxScale (the picture is then made larger from that frame).
FrameFit FitFrame(int outputWidth, int outputHeight, int targetWidth, int targetHeight, int maxScale);

class FrameFitter {
public:
    // Frames of sourceWidth x sourceHeight RGBA pixels into the fit's output frame.
    FrameFitter(const FrameFit& fit, int sourceWidth, int sourceHeight);

    // True when the output is the source as it stands (no bars, no resampling). A source of the
    // picture's own size is placed between the bars without resampling.
    bool IsIdentity() const { return identity_; }
    // The output frame (outputWidth x outputHeight x 4 bytes, the bars black) made from source;
    // allocates nothing.
    const uint8_t* Fit(const uint8_t* source);

private:
    // One output coordinate's share of the source: taps weights from `first` on, summing to 4096.
    struct Taps {
        std::vector<int32_t> first;
        std::vector<uint16_t> weights; // count x taps
        int taps = 0;
    };
    static Taps MakeTaps(int sourceSize, int outputSize);
    void PlaceRows(const uint8_t* source);
    void FilterRows(const uint8_t* source);
    void FilterColumns();

    FrameFit fit_;
    int sourceWidth_, sourceHeight_;
    bool identity_;
    bool placeOnly_; // the source is the picture: only the bars are added
    Taps horizontal_, vertical_;
    std::vector<uint16_t> rows_; // pictureWidth x sourceHeight x 4, 8 fraction bits
    std::vector<uint8_t> output_;
};

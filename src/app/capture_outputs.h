// CaptureOutputs: what kelvara-capture does with each captured frame besides the PNG files:
// the video (fitted into the output size and piped to ffmpeg) and the progress line.
#pragma once

#include "app/capture_host.h"
#include "app/capture_options.h"
#include "app/frame_fit.h"
#include "app/progress_line.h"
#include "app/video_encoder.h"
#include "app/video_pipeline.h"

#include <cstdio>
#include <memory>
#include <string>

class CaptureOutputs : public FrameSink {
public:
    // The progress line goes to progressOut when that is a terminal.
    explicit CaptureOutputs(std::FILE* progressOut = stderr) : progressOut_(progressOut) {}

    // Checks the video options and settles what they imply before the program leaves the
    // working directory: absolute paths, ffmpeg's path, the render size that fills --size.
    // False with the reason when they cannot be used (a bad option: exit code 2).
    bool Prepare(CaptureOptions& options, std::string& error);
    // Starts the encoder when a video is asked for (making its directory); false with the reason.
    bool OnShowStart(std::string& error) override;
    void OnFrame(const CapturedFrame& frame, const QlnDevice& device) override;
    bool WantsPixels() const override { return video_; }
    bool OnPixels(const CapturedFrame& frame, const uint8_t* rgba) override;
    // Ends the progress line and writes the video with the frames taken so far; false with the reason.
    bool Finish(std::string& error);

private:
    std::FILE* progressOut_;
    bool video_ = false;
    VideoSettings settings_;
    FrameFit fit_;
    int renderWidth_ = 0, renderHeight_ = 0;
    VideoEncoder encoder_;
    std::unique_ptr<VideoPipeline> pipeline_;
    std::unique_ptr<ProgressLine> progress_;
    double firstSeconds_ = -1; // show time of the first video frame
    int64_t frames_ = 0;
};

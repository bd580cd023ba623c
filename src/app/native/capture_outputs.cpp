#include "app/capture_outputs.h"

#include "app/output_directory.h"
#include "app/partial_files.h"
#include "app/schedule.h"
#include "app/show_end.h"
#include "render/target_size.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

constexpr int kMaxScale = 8;

std::string Absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Fitting costs about as much as drawing at full HD; a few threads keep up with the renderer.
int FitterThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u)); }

} // namespace

bool CaptureOutputs::Prepare(CaptureOptions& options, std::string& error)
{
    progress_ =
        std::make_unique<ProgressLine>(progressOut_, options.to >= 0 ? options.to : ShowEndSeconds(options.fps));
    video_ = !options.video.empty();
    if (!video_)
        return true;
    settings_.ffmpeg = FindProgramOnPath("ffmpeg");
    if (settings_.ffmpeg.empty()) {
        error = "--video needs ffmpeg, and there is none on PATH (on Debian: apt-get install ffmpeg)";
        return false;
    }
    const bool sized = options.outputWidth > 0;
    fit_ = sized ? FitFrame(options.outputWidth, options.outputHeight, kQlnTargetWidth, kQlnTargetHeight, kMaxScale)
                 : FitFrame(kQlnTargetWidth * options.scale, kQlnTargetHeight * options.scale, kQlnTargetWidth,
                            kQlnTargetHeight, kMaxScale);
    options.scale = fit_.renderScale;
    renderWidth_ = kQlnTargetWidth * fit_.renderScale;
    renderHeight_ = kQlnTargetHeight * fit_.renderScale;
    if (sized && fit_.pictureWidth <= renderWidth_) {
        // The layer draws the target at any size, as it does in a window: the picture is drawn
        // at its own size and only placed between the bars, not drawn larger and reduced.
        renderWidth_ = options.renderWidth = fit_.pictureWidth;
        renderHeight_ = options.renderHeight = fit_.pictureHeight;
    }
    settings_.output = Absolute(options.video);
    const std::string music = Absolute((std::filesystem::path(options.dataDir) / "tsv_kel.mp3").string());
    settings_.music = std::filesystem::exists(music) ? music : "";
    settings_.width = fit_.outputWidth;
    settings_.height = fit_.outputHeight;
    settings_.fps = options.fps;
    settings_.crf = options.crf;
    std::string reason;
    if (!CanWriteInto(std::filesystem::path(settings_.output).parent_path().string(), reason)) {
        error = "--video: " + reason;
        return false;
    }
    return true;
}

bool CaptureOutputs::OnShowStart(std::string& error)
{
    if (!video_)
        return true;
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(settings_.output).parent_path(), made);
    const std::string partial = PartialVideoPath(settings_.output);
    if (std::filesystem::remove(partial, made))
        std::fprintf(stderr, "kelvara-capture: removed %s, left unfinished by an earlier capture\n", partial.c_str());
    if (!encoder_.Start(settings_, error))
        return false;
    pipeline_ = std::make_unique<VideoPipeline>(fit_, renderWidth_, renderHeight_, encoder_, FitterThreads());
    return true;
}

void CaptureOutputs::OnFrame(const CapturedFrame& frame, const QlnDevice&)
{
    if (frame.phase != FramePhase::Show)
        return;
    ++frames_;
    progress_->Update(frames_, frame.showSeconds);
    if (video_ && firstSeconds_ < 0)
        firstSeconds_ = frame.showSeconds;
}

bool CaptureOutputs::OnPixels(const CapturedFrame&, const uint8_t* rgba)
{
    return pipeline_ != nullptr && pipeline_->Submit(rgba);
}

bool CaptureOutputs::Finish(std::string& error)
{
    if (progress_ != nullptr)
        progress_->Finish();
    if (!video_)
        return true;
    const bool taken = pipeline_ == nullptr || pipeline_->Finish();
    pipeline_.reset();
    const bool written = encoder_.Finish(firstSeconds_ < 0 ? 0 : firstSeconds_, error);
    if (!taken) {
        error = "ffmpeg stopped taking frames after " + std::to_string(encoder_.FramesWritten());
        return false;
    }
    return written;
}

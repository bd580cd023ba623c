#include "app/video_encoder.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/encoder_process.h"
#include "app/partial_files.h"

namespace {

// ffmpeg reads names with a colon as protocols (http:, pipe:) and ones that start with '-' as
// options; the file: protocol makes any path a plain file.
std::string AsFile(const std::string& path) { return "file:" + path; }

std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

} // namespace

VideoEncoder::~VideoEncoder()
{
    std::string ignored;
    StopEncoding(ignored);
    RemoveTemporary();
}

bool VideoEncoder::Start(const VideoSettings& settings, std::string& error)
{
    settings_ = settings;
    frameBytes_ = static_cast<size_t>(settings.width) * settings.height * 4;
    // Under a name that says it is unfinished: a capture killed hard leaves it so, and the next
    // capture of the same video removes it.
    temporary_ = PartialVideoPath(settings.output);
    const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
    encoder_ = StartEncoderProcess({settings.ffmpeg,
                                    "-hide_banner",
                                    "-nostats",
                                    "-loglevel",
                                    "error",
                                    "-y",
                                    "-f",
                                    "rawvideo",
                                    "-pix_fmt",
                                    "rgba",
                                    "-s",
                                    size,
                                    "-r",
                                    std::to_string(settings.fps),
                                    "-i",
                                    "pipe:0",
                                    "-an",
                                    "-c:v",
                                    "libx264",
                                    "-crf",
                                    std::to_string(settings.crf),
                                    "-pix_fmt",
                                    "yuv420p",
                                    "-f",
                                    "mp4",
                                    AsFile(temporary_)},
                                   &pipe_);
    if (encoder_ < 0) {
        error = "cannot start " + settings.ffmpeg;
        return false;
    }
    return true;
}

bool VideoEncoder::WriteFrame(const uint8_t* rgba)
{
    if (pipe_ < 0 || !WriteToEncoder(pipe_, rgba, frameBytes_))
        return false;
    ++frames_;
    return true;
}

bool VideoEncoder::StopEncoding(std::string& error)
{
    if (pipe_ >= 0) {
        CloseEncoderInput(pipe_);
        pipe_ = -1;
    }
    if (encoder_ < 0)
        return true;
    const bool encoded = WaitForEncoderProcess(encoder_);
    encoder_ = -1;
    if (!encoded)
        error = "ffmpeg could not encode the video";
    return encoded;
}

bool VideoEncoder::Mux(double musicStart, std::string& error)
{
    const std::string length = Decimal(static_cast<double>(frames_) / settings_.fps);
    std::vector<std::string> arguments = {settings_.ffmpeg, "-hide_banner", "-nostats", "-loglevel",
                                          "error",          "-y",           "-i",       AsFile(temporary_)};
    if (!settings_.music.empty()) {
        // Seeking the input decodes up to the point, so the music starts on the first frame.
        arguments.insert(arguments.end(),
                         {"-ss", Decimal(musicStart), "-i", AsFile(settings_.music), "-map", "0:v:0", "-map", "1:a:0",
                          "-c:a", "aac", "-b:a", "192k", "-af", "apad"});
    }
    // Padded music and -t: the sound track ends with the last frame, even past the music's end.
    arguments.insert(arguments.end(), {"-c:v", "copy", "-t", length});
    const char* container = VideoContainerFor(settings_.output);
    if (std::strcmp(container, "mp4") == 0)
        arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    arguments.insert(arguments.end(), {"-f", container, AsFile(settings_.output)});
    const pid_t muxer = StartEncoderProcess(arguments, nullptr);
    if (muxer < 0 || !WaitForEncoderProcess(muxer)) {
        error = "ffmpeg could not write " + settings_.output;
        return false;
    }
    return true;
}

bool VideoEncoder::Finish(double musicStart, std::string& error)
{
    const bool encoded = StopEncoding(error);
    bool written = false;
    if (encoded && frames_ == 0)
        error = "no frames were captured";
    else if (encoded)
        written = Mux(musicStart, error);
    RemoveTemporary();
    return written;
}

void VideoEncoder::RemoveTemporary()
{
    if (!temporary_.empty())
        RemoveFile(temporary_);
    temporary_.clear();
}

// VideoEncoder: frames piped raw to ffmpeg, which encodes them as H.264 (yuv420p) into a file
// beside the output named as unfinished (v.mp4.part); Finish then muxes the video with the
// music, cut to the frames' exact length, into the output (mp4 or mkv by its extension). ffmpeg runs from an
// argument vector, never through a shell, and every path it gets is marked as a plain file.
#pragma once

#include "app/video_container.h"
#include "render/target_size.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

struct VideoSettings {
    std::string ffmpeg; // the program's path (FindProgramOnPath)
    std::string output; // *.mp4 or *.mkv
    std::string music;  // the MP3 whose start is show time 0; empty: no sound track
    // Even numbers: yuv420p halves both.
    int width = kQlnTargetWidth, height = kQlnTargetHeight;
    int fps = 60;
    int crf = 18;
};

// The path of an executable `name` in one of PATH's directories, or "" when there is none.
std::string FindProgramOnPath(const char* name);

class VideoEncoder {
public:
    VideoEncoder() = default;
    // Stops a running encoder and removes its temporary file.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Starts ffmpeg for frames of the settings' size; false with the reason.
    bool Start(const VideoSettings& settings, std::string& error);
    // Hands one width x height x 4 RGBA frame to the encoder; false once ffmpeg has gone.
    bool WriteFrame(const uint8_t* rgba);
    // Ends the video after the frames written, then writes the output with the music from
    // musicStart seconds on, exactly as long as the frames; false with the reason.
    bool Finish(double musicStart, std::string& error);
    int64_t FramesWritten() const { return frames_; }

private:
    bool StopEncoding(std::string& error);
    bool Mux(double musicStart, std::string& error);
    void RemoveTemporary();

    VideoSettings settings_;
    std::string temporary_; // the video alone, removed once muxed
    pid_t encoder_ = -1;
    int pipe_ = -1;
    int64_t frames_ = 0;
    size_t frameBytes_ = 0;
};

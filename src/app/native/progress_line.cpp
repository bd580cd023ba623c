#include "app/progress_line.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(250);

} // namespace

void FormatProgress(char* text, size_t size, int64_t frames, double showSeconds, double startSeconds, double endSeconds,
                    double elapsedSeconds)
{
    const double fps = elapsedSeconds > 0 ? frames / elapsedSeconds : 0;
    const double showDone = showSeconds - startSeconds;
    const double showLeft = std::max(0.0, endSeconds - showSeconds);
    char left[32] = "?";
    if (showDone > 0 && elapsedSeconds > 0) {
        const long seconds = std::lround(showLeft * elapsedSeconds / showDone);
        std::snprintf(left, sizeof left, "%ld:%02ld", seconds / 60, seconds % 60);
    }
    std::snprintf(text, size, "frames %lld  show %.2f s  %.1f fps  left %s", static_cast<long long>(frames),
                  showSeconds, fps, left);
}

ProgressLine::ProgressLine(std::FILE* out, double endSeconds)
    : out_(out), enabled_(isatty(fileno(out)) != 0), endSeconds_(endSeconds)
{}

void ProgressLine::Update(int64_t frames, double showSeconds)
{
    if (!enabled_)
        return;
    const Clock::time_point now = Clock::now();
    if (frames_ == 0) {
        started_ = now;
        startSeconds_ = showSeconds;
    }
    frames_ = frames;
    showSeconds_ = showSeconds;
    if (now - drawn_ >= kRedrawInterval) {
        drawn_ = now;
        Draw();
    }
}

void ProgressLine::Finish()
{
    if (!enabled_ || frames_ == 0)
        return;
    Draw();
    std::fputc('\n', out_);
}

void ProgressLine::Draw()
{
    const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
    FormatProgress(text_, sizeof text_, frames_, showSeconds_, startSeconds_, endSeconds_, elapsed);
    // \033[K clears what a longer previous line left.
    std::fprintf(out_, "\r%s\033[K", text_);
    std::fflush(out_);
}

// The soundtrack as a player hears it: decoded with libmpg123 from the show directory.
#include "show_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <mpg123.h>

namespace {

constexpr double kRate = 44100.0;
// The moments the show switches parts, in seconds after the music starts.
const double kAccents[] = {33.5, 46.0, 60.0, 66.6, 86.0, 99.0, 112.8, 126.1, 139.4, 152.6, 166.6, 180.0, 216.0};
// The last picture fades out over 1 / 0.003 timer units of 20 ms from the last accent.
constexpr double kShowEnd = 216.0 + 1.0 / 0.003 / 50.0;

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
};

Decoded Decode(const std::string& path)
{
    Decoded out;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle)
        return out;
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(handle, &out.rate, &out.channels, &encoding);
        std::vector<unsigned char> buffer(65536);
        int result = MPG123_OK;
        do {
            size_t done = 0;
            result = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            const int16_t* s = reinterpret_cast<const int16_t*>(buffer.data());
            out.samples.insert(out.samples.end(), s, s + done / 2);
        } while (result == MPG123_OK);
        out.ok = result == MPG123_DONE;
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return out;
}

class Soundtrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { track_ = new Decoded(Decode(ShowDirectory() + "/tsv_kel.mp3")); }
    static void TearDownTestSuite()
    {
        delete track_;
        track_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(track_->ok) << "tsv_kel.mp3 does not decode"; }

    static size_t Frames() { return track_->samples.size() / 2; }
    // RMS of both channels over [from, to) seconds, relative to full scale, in dB.
    static double RmsDb(double from, double to)
    {
        const size_t a = static_cast<size_t>(from * kRate);
        const size_t b = std::min(Frames(), static_cast<size_t>(to * kRate));
        double sum = 0.0;
        for (size_t i = 2 * a; i < 2 * b; ++i)
            sum += double(track_->samples[i]) * track_->samples[i];
        const double rms = std::sqrt(sum / std::max<double>(1.0, 2.0 * (b - a))) / 32768.0;
        return 20.0 * std::log10(rms + 1e-12);
    }
    // Energy of the first difference (treble and attacks) of the left channel over [from, to).
    static double AttackEnergy(double from, double to)
    {
        double sum = 0.0;
        for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i) {
            const double d = double(track_->samples[2 * i]) - track_->samples[2 * i - 2];
            sum += d * d;
        }
        return sum;
    }

    static Decoded* track_;
};

Decoded* Soundtrack::track_ = nullptr;

} // namespace

TEST(SoundtrackFile, StartsWithTheEncodersTagFrame)
{
    // Without the tag frame at offset 0 decoders cannot trim the encoder's padding and report
    // one to three thousand samples too many.
    const std::vector<uint8_t> mp3 = ReadBytes(ShowDirectory() + "/tsv_kel.mp3");
    ASSERT_GT(mp3.size(), 1000u);
    EXPECT_EQ(mp3[0], 0xFF) << "no ID3 tag before the first frame";
    EXPECT_EQ(mp3[1] & 0xE0, 0xE0);
    const std::string head(mp3.begin(), mp3.begin() + 200);
    EXPECT_NE(head.find("Info"), std::string::npos) << "the first frame is the length tag";
    EXPECT_NE(head.find("LAME"), std::string::npos) << "with the encoder's delay and padding";
}

TEST_F(Soundtrack, IsStereoAt44kHzAndRunsItsLength)
{
    EXPECT_EQ(track_->rate, 44100);
    EXPECT_EQ(track_->channels, 2);
    EXPECT_NEAR(Frames() / kRate, kShowEnd, 0.1) << "as long as the show";
}

TEST_F(Soundtrack, PeaksStayBelowFullScaleAndTheMixIsNormalised)
{
    int peak = 0;
    for (int16_t s : track_->samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 16384) << "normalised to near full scale";
    double loudest = -200.0;
    for (double t = 0.0; t + 1.0 <= kShowEnd; t += 1.0)
        loudest = std::max(loudest, RmsDb(t, t + 1.0));
    EXPECT_GT(loudest, -18.0);
    EXPECT_LT(loudest, -9.0);
}

TEST_F(Soundtrack, NoSectionIsSilent)
{
    double from = 0.0;
    for (double accent : kAccents) {
        EXPECT_GT(RmsDb(from, accent), -30.0) << "section " << from << " to " << accent;
        from = accent;
    }
    EXPECT_GT(RmsDb(216.0, 219.0), -30.0) << "the closing chord";
    // And no second of it drops out before the close.
    for (double t = 0.0; t + 1.0 <= 219.0; t += 1.0)
        EXPECT_GT(RmsDb(t, t + 1.0), -40.0) << "second " << t;
}

TEST_F(Soundtrack, EveryPartSwitchLandsOnAnAccent)
{
    // A crash and a downbeat right after each switch, after a fill that stops short of it.
    for (double t : kAccents)
        EXPECT_GT(AttackEnergy(t, t + 0.06), 8.0 * AttackEnergy(t - 0.06, t)) << "at " << t << " s";
}

TEST_F(Soundtrack, FadesToSilenceByTheEnd)
{
    // Silent as the last picture has faded, and fading over the picture's fade, not cut.
    EXPECT_LT(RmsDb(kShowEnd - 0.2, kShowEnd), -70.0);
    EXPECT_LT(RmsDb(221.0, 222.0), RmsDb(218.0, 219.0) - 6.0) << "fading, not cut";
    EXPECT_GT(RmsDb(220.0, 221.0), -40.0) << "still heard while the picture fades";
}

// A fixture for the parts that draw generated geometry: an offscreen device, the built show's
// data (KELVARA_SHOW_DIR, entered so "data\..." names resolve), the loaded overlay toolkit and a
// manual show timer that the test advances a whole number of units per frame.
#pragma once

#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "platform/timer.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "support/offscreen_device.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class GeneratedPartTest : public testing::Test {
protected:
    using RenderOperation = bool (*)(float delta);

    void SetUp() override
    {
        const char* show = std::getenv("KELVARA_SHOW_DIR");
        ASSERT_NE(show, nullptr) << "KELVARA_SHOW_DIR names the built show directory";
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(show) / "data" / "fx_line.jpg"))
            << "the show's data has not been made in " << show;
        previousDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(show);
        target_ = std::make_unique<QlnOffscreenDevice>(1);
        ASSERT_TRUE(target_->Ok());
        target_->Device()->SetLetterBox();
        loader_ = new QlnImageLoader();
        timer_ = new QlnTimer(100.0f, QlnTimerMode::Manual);
        PreparePictures();
        // The toolkit's load also reads the star scene, which none of these parts draws; what they
        // need from it is its pictures (loaded first) and the font.
        OverlayLoad(*loader_);
        ASSERT_TRUE(FontTextLoad(*loader_));
        OverlayReset();
    }

    void TearDown() override
    {
        if (timer_ != nullptr)
            timer_->Release();
        if (loader_ != nullptr)
            loader_->Release();
        target_.reset();
        if (!previousDirectory_.empty())
            std::filesystem::current_path(previousDirectory_);
    }

    // Runs before anything loads: the place to put pictures into the loader's cache.
    virtual void PreparePictures() {}

    // Lets units pass on the show timer: the next render is given them as its delta.
    void Advance(int units)
    {
        for (int i = 0; i < 10 * units; ++i)
            timer_->Tick();
        timer_->Update();
    }
    // The delta of the timer's last update, as the main loop hands it to a render.
    float Delta() const { return timer_->Delta(); }

    // Runs the part from its reset in frames of at most step units, then draws the frame at
    // partTime and reads it back. A render draws at its clock, then adds the delta it sees.
    void RenderAt(RenderOperation render, int partTime, int step = 5)
    {
        for (int clock = 0; clock < partTime;) {
            const int delta = std::min(step, partTime - clock);
            Advance(delta);
            render(Delta());
            clock += delta;
        }
        Advance(step);
        render(Delta());
        ASSERT_TRUE(target_->Read());
    }

    // The pixel at target coordinates of the last read frame.
    QlnRgba At(int x, int y) const { return target_->AtTarget(x, y); }
    // Writes the last read frame into the test's working directory, to look at.
    void Keep(const char* name) const { target_->WritePng((previousDirectory_ / name).string().c_str()); }

    QlnOffscreenDevice& Target() const { return *target_; }
    // The loader the overlay loaded from, for the part's load.
    QlnImageLoader& Loader() const { return *loader_; }

    // Puts a solid picture into the loader's cache under name, before the part loads it.
    void AddSolidPicture(const char* name, uint32_t argb)
    {
        auto* image = new QlnImage();
        ASSERT_TRUE(image->Create(16, 16));
        std::vector<uint32_t> pixels(static_cast<size_t>(image->Width()) * image->Height(), argb);
        ASSERT_TRUE(loader_->LoadPixels(image, pixels.data()));
        ASSERT_TRUE(loader_->AddEntry(name, image));
        image->Release();
    }

private:
    std::filesystem::path previousDirectory_;
    std::unique_ptr<QlnOffscreenDevice> target_;
    QlnImageLoader* loader_ = nullptr;
    QlnTimer* timer_ = nullptr;
};

// A fixture for the overlays drawn from the show's own data: the built show directory
// (KELVARA_SHOW_DIR) entered so "data\..." names resolve, an offscreen device and an image loader
// for the overlays to load from. Frames kept for looking at go to the test's working directory.
#pragma once

#include "render/device.h"
#include "render/image_loader.h"
#include "support/offscreen_device.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

class ShowDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* show = std::getenv("KELVARA_SHOW_DIR");
        ASSERT_NE(show, nullptr) << "KELVARA_SHOW_DIR names the built show directory";
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(show) / "data" / "fx_star.lws"))
            << "the show's data has not been made in " << show;
        previousDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(show);
        target_ = std::make_unique<QlnOffscreenDevice>(1);
        ASSERT_TRUE(target_->Ok());
        loader_ = new QlnImageLoader();
    }

    void TearDown() override
    {
        if (loader_ != nullptr)
            loader_->Release();
        target_.reset();
        if (!previousDirectory_.empty())
            std::filesystem::current_path(previousDirectory_);
    }

    QlnDevice* device() const { return target_->Device(); }
    QlnImageLoader& loader() const { return *loader_; }
    QlnOffscreenDevice& target() const { return *target_; }
    void ClearTo(const QlnColor& colour) { device()->Clear(kClearTarget, &colour); }
    void ReadFrame() { ASSERT_TRUE(target_->Read()); }
    // The pixel at target coordinates of the last read frame.
    QlnRgba At(int x, int y) const { return target_->AtTarget(x, y); }
    // Writes the last read frame beside the tests, to look at.
    void Keep(const char* name) const { target_->WritePng((previousDirectory_ / name).string().c_str()); }

private:
    std::filesystem::path previousDirectory_;
    std::unique_ptr<QlnOffscreenDevice> target_;
    QlnImageLoader* loader_ = nullptr;
};

#pragma once
// A fresh headless machine in a chosen graphics mode, with helpers that
// read the active page back as sets of lit pixels.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"

namespace videotest {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

class VideoFixture : public ::testing::Test {
protected:
    void enter(int mode) {
        platform::gfx::setMode(mode);
        platform::gfx::setColour(15);
    }
    void SetUp() override { enter(platform::modeVga16); }

    platform::Video& video() { return headless_.machine().video(); }
    std::vector<uint8_t> pageCopy(int page) {
        const uint8_t* p = video().page(page);
        return std::vector<uint8_t>(p, p + video().width() * video().height());
    }
    // Every pixel of the active page that is not 0.
    PixelSet lit() {
        PixelSet out;
        for (int y = 0; y <= platform::gfx::maxY(); ++y)
            for (int x = 0; x <= platform::gfx::maxX(); ++x)
                if (platform::gfx::readPoint(x, y) != 0) out.insert({x, y});
        return out;
    }
    // Fills the active page with a pattern so that writes of any colour show.
    void scribble() {
        uint8_t* p = video().page(platform::gfx::getPage());
        const int mask = video().mode() == platform::modeVga16 ? 15 : 255;
        for (int i = 0; i < video().width() * video().height(); ++i)
            p[i] = static_cast<uint8_t>((i * 7 + i / 13) & mask);
    }

    platform::testing::HeadlessMachine headless_;
};

}  // namespace videotest

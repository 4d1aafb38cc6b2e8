/*
 * Gives each test a private folder and profile path, and puts the process-wide windows, module,
 * embedded flag and random source into a known state. A derived SetUp must call this one first,
 * because the paths and FLAGORA_INI are set here.
 */
#pragma once
// A fresh headless machine, window system and profile file per test, with
// the saver module installed as the library's current module.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "flagora/Animation.h"
#include "flagora/Flagora.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/win/ScreenSaver.h"
#include "platform/win/Window.h"

namespace flagora::testing {

class SaverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::temp_directory_path() / ("flagora_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ini_ = (dir_ / "control.ini").string();
        setenv("FLAGORA_INI", ini_.c_str(), 1);
        win::resetWindows();
        win::scrnsave::setCurrentModule(&module());
        win::scrnsave::setEmbedded(false);
        // The lambda shares ownership because it outlives SetUp; copies of it draw from the same
        // sequence.
        auto gen = std::make_shared<std::mt19937>(1234);
        animation().random = [gen] { return static_cast<int>((*gen)() % 32768); };
    }
    void TearDown() override {
        win::resetWindows();
        unsetenv("FLAGORA_INI");
        // The error_code overloads keep a profile that was never written from throwing here.
        std::error_code ec;
        std::filesystem::permissions(ini_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    // Replaces the whole file; to add a section, write readIni() plus the new text.
    void writeIni(const std::string& text) {
        std::ofstream out(ini_, std::ios::binary);
        out << text;
    }
    // A missing file reads as an empty string.
    std::string readIni() const {
        std::ifstream in(ini_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool iniExists() const { return std::filesystem::exists(ini_); }

    platform::testing::HeadlessMachine hm_;
    std::filesystem::path dir_;
    std::string ini_;
};

}  // namespace flagora::testing

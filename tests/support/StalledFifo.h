#pragma once
// A FIFO that somebody holds open without reading, named as the printer
// port: one page of room, filled but for a few bytes, so that a print starts
// and then waits for room that never comes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

class StalledFifo {
public:
    StalledFifo() = default;
    StalledFifo(const StalledFifo&) = delete;
    StalledFifo& operator=(const StalledFifo&) = delete;
    ~StalledFifo() {
        if (reader_ < 0) return;
        ::close(filler_);
        ::close(reader_);
        std::remove(path_.c_str());
        if (savedPort_)
            setenv("LPT1", savedPort_->c_str(), 1);
        else
            unsetenv("LPT1");
    }

    // Makes the FIFO at `path` with 4096 bytes of room, all but `room` of
    // them taken, and points LPT1 at it (put back as it was afterwards).
    void make(const std::string& path, size_t room) {
        path_ = path;
        if (const char* v = std::getenv("LPT1")) savedPort_ = v;
        std::remove(path_.c_str());
        ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        filler_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_EQ(::fcntl(filler_, F_SETPIPE_SZ, 4096), 4096);
        const std::string fill(4096 - room, 'x');
        ASSERT_EQ(::write(filler_, fill.data(), fill.size()), static_cast<ssize_t>(fill.size()));
        setenv("LPT1", path_.c_str(), 1);
    }
    bool made() const { return reader_ >= 0; }
    // The reading end, for a test that looks at what the print got to.
    int reader() const { return reader_; }

private:
    std::string path_;
    int reader_ = -1;
    int filler_ = -1;
    std::optional<std::string> savedPort_;
};

}  // namespace test

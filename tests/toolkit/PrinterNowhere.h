#pragma once
// For runs that may print (a random script over a program's buttons): the
// printer writes to /dev/null for as long as this lives, so no job reaches
// the machine's real spooler; LPT1 is put back afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace toolkit::test {

class PrinterNowhere {
public:
    PrinterNowhere() {
        if (const char* v = std::getenv("LPT1")) saved_ = v;
        setenv("LPT1", "/dev/null", 1);
    }
    ~PrinterNowhere() {
        if (saved_)
            setenv("LPT1", saved_->c_str(), 1);
        else
            unsetenv("LPT1");
    }
    PrinterNowhere(const PrinterNowhere&) = delete;
    PrinterNowhere& operator=(const PrinterNowhere&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace toolkit::test

/*
 * The constructor makes the tree and moves the process into it, the destructor undoes both, and
 * the helpers between take paths relative to the root. The working directory belongs to the whole
 * process, so nested instances must end in reverse order of creation.
 */
#pragma once
// A scratch directory tree per test, made the working directory for the
// test's length, because the DOS view starts in the working directory.

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dostest {

class TempTree {
public:
    TempTree() {
        previous_ = std::filesystem::current_path();
        std::string templ = (std::filesystem::temp_directory_path() / "dXXXXXX").string();
        // mkdtemp overwrites the six X's in place, so templ holds the real name only after the
        // call.
        if (mkdtemp(templ.data())) root_ = templ;
        std::filesystem::current_path(root_);
    }
    ~TempTree() {
        // The error_code overloads keep a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(root_, ec);
    }
    // A copy's destructor would delete the tree while the original still uses it.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void file(const std::string& relative, const std::string& content = {}) const {
        const std::filesystem::path p = root_ / relative;
        // ofstream creates no directories: "bin/lp" needs "bin" made first.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void dir(const std::string& relative) const { std::filesystem::create_directories(root_ / relative); }
    // A file that cannot be opened reads as "", just like an empty one; exists() tells them apart.
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace dostest

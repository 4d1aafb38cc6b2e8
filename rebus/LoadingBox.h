#pragma once
// The "please wait" box on the desktop while a file loads: shown when made,
// removed (and the desktop redrawn) when it goes, whatever the load came to.

namespace toolkit {
class View;
}

namespace rebus {

class LoadingBox {
public:
    LoadingBox();
    ~LoadingBox();
    LoadingBox(const LoadingBox&) = delete;
    LoadingBox& operator=(const LoadingBox&) = delete;

private:
    toolkit::View* box_ = nullptr;  // owned by the desktop while shown
};

}  // namespace rebus

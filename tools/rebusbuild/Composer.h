#pragma once
// Lays out a rebus source and draws it into the 441 x 294 picture: the
// top-level pieces one under the other, centred on the picture, except
// those placed `at` a point; rows, columns and stacks centre their pieces.

#include <map>
#include <string>
#include <vector>

#include "tools/rebusbuild/LayoutSource.h"
#include "tools/rebusbuild/Picture.h"

namespace rebusbuild {

// The part pictures of a collection, read once from DIR/NAME.png.
class PictureStore {
public:
    explicit PictureStore(std::string directory) : directory_(std::move(directory)) {}
    // Null, with `error` set, when the picture is missing or not usable.
    const Picture* find(const std::string& name, std::string& error);

private:
    std::string directory_;
    std::map<std::string, Picture> pictures_;
};

// True when every piece was found and lies on the picture; faults go to
// `errors` as "PATH:LINE: ...".
bool composeRebus(const std::string& path, const RebusSource& rebus, PictureStore& pictures, Picture& out,
                  std::vector<std::string>& errors);

}  // namespace rebusbuild

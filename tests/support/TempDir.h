#pragma once
// A fresh directory under the system temp folder, removed with everything in it at the end of
// the test.
#include <filesystem>
#include <string>

#include "app/ScratchFolder.h"

namespace test {

class TempDir : public ScratchFolder {
public:
    TempDir() : ScratchFolder("test") {}

    std::filesystem::path operator/(const std::string& name) const { return path() / name; }
};

}  // namespace test

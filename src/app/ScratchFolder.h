#pragma once

#include <filesystem>
#include <string>

namespace rf {

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when this goes away. path() is empty when none could be made.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace rf

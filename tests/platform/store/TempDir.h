/*
 * Creates a uniquely named folder in the constructor and deletes it in the destructor, so the
 * object has to outlive whatever still uses files inside.
 */
#pragma once
// A temporary folder for one test, removed with its content at the end.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace rf::testing {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ridgeflip-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // With the error code overload, a failed removal is not thrown out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace rf::testing

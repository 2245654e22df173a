#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentLibrary.h"

namespace rf::testing_support {

// A private copy of the shipped content in a temp folder, removed again at the end, for tests
// that break one file and watch the checker or the game refuse it.
class ContentCopy {
  public:
    explicit ContentCopy(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("rf-content-copy-" + std::to_string(::getpid()) + "-" + tag)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(contentRoot(), root(), std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(dir_); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::filesystem::path root() const { return dir_ / "content"; }
    // A folder next to the content for saved progress and other files of a test.
    std::filesystem::path scratch() const { return dir_; }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(root() / relative, std::ios::binary | std::ios::trunc) << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(root() / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the first `from` in a file; false when it is not there.
    bool replace(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = read(relative);
        const auto at = text.find(from);
        if (at == std::string::npos) return false;
        write(relative, text.replace(at, from.size(), to));
        return true;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace rf::testing_support

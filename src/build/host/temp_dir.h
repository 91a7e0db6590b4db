// A private scratch folder that is removed with everything in it.
#pragma once

#include <filesystem>

namespace vexmor::tools {

class TempDir {
 public:
  TempDir();  // throws std::runtime_error when no folder can be made
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  void keep(bool yes = true) { keep_ = yes; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace vexmor::tools

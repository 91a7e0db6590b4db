// A private scratch folder that is removed with everything in it. While its
// build runs, the folder holds a locked file; a folder whose lock is free
// belongs to a build that was killed outright, and the next build removes it.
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
  int lock_ = -1;
  bool keep_ = false;
};

// Removes the scratch folders of builds that died without cleaning up.
void remove_dead_scratch_folders();

}  // namespace vexmor::tools

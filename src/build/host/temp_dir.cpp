#include "build/host/temp_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "build/files/output_files.h"

namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

constexpr const char* kPrefix = "vexmor-build.";
// Held locked by the living build; a kept folder loses it.
constexpr const char* kOwnerFile = ".owner";

fs::path temp_base() {
  std::error_code ec;
  auto base = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : base;
}

}  // namespace

TempDir::TempDir() {
  const fs::path base = temp_base();
  // Another build that finds the folder before its lock is held removes it
  // (holding the lock), and then this one makes another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = (base / (std::string(kPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) break;
    path_ = pattern;
    lock_ = open((path_ / kOwnerFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Locked, and still there: not removed by a build that took it for a
    // dead one's between the two calls.
    struct stat st = {};
    if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) == 0 && fstat(lock_, &st) == 0 && st.st_nlink > 0) return;
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
  }
  throw std::runtime_error("cannot create a folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ec;
  if (keep_) {
    fs::remove(path_ / kOwnerFile, ec);  // a kept folder is the user's now
  } else {
    fs::remove_all(path_, ec);
  }
  if (lock_ >= 0) close(lock_);
}

void remove_dead_scratch_folders() {
  std::error_code ec;
  for (fs::directory_iterator it(temp_base(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || it->is_symlink(ec) || !it->is_directory(ec)) continue;
    const int lock = lock_of_the_dead(it->path() / kOwnerFile);
    if (lock < 0) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
    close(lock);
  }
}

}  // namespace vexmor::tools

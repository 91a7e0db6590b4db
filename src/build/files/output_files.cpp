#include "build/files/output_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>


namespace fs = std::filesystem;

namespace vexmor::tools {
namespace {

std::string reason() { return std::strerror(errno); }

Diagnostic cannot_write(const fs::path& target) {
  return {0, 0, Severity::error, "cannot write (" + reason() + ")", target.string()};
}

// Holds the folder's advisory lock while the set is replaced or removed.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }

 private:
  int fd_ = -1;
};

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Temporary names end in this and six characters of mkostemp's.
constexpr std::string_view kTempMark = ".vexmor-";

bool is_temp_name(const std::string& name) {
  return name.size() > kTempMark.size() + 7 && name[0] == '.' &&
         name.compare(name.size() - 6 - kTempMark.size(), kTempMark.size(), kTempMark) == 0;
}

// An unnamed file in `folder`, locked (`fd`), or false where its file
// system has none.
bool open_unnamed(const fs::path& folder, int& fd) {
#ifdef O_TMPFILE
  fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) flock(fd, LOCK_EX);
  return fd >= 0;
#else
  (void)folder;
  (void)fd;
  return false;
#endif
}

// Gives the unnamed file `fd` the name `pattern` with its X's made unique.
bool link_unnamed(int fd, std::string& pattern) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) pattern[i] = kLetters[random() % 62];
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pattern.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A new file beside `target`, named .<name>.vexmor-XXXXXX, with the usual
// mode, kept open and locked (`fd`) until it is renamed: a temporary file
// whose lock is free belongs to a build that was killed. Where it can, the
// file is written unnamed and named only when complete, so a kill while it
// is written leaves nothing.
bool write_temp(const fs::path& target, const std::string& text, fs::path& temp, int& fd, Diagnostic& error) {
  std::string name = (folder_of(target) / ("." + target.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
  const mode_t mask = umask(0);
  umask(mask);
  if (open_unnamed(folder_of(target), fd)) {
    if (!(write_all(fd, text) && fsync(fd) == 0 && fchmod(fd, 0666 & ~mask) == 0 && link_unnamed(fd, name))) {
      error = cannot_write(target);
      return false;
    }
    temp = name;
    return true;
  }
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = cannot_write(target);
    return false;
  }
  flock(fd, LOCK_EX);
  temp = name;
  const bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, text) && fsync(fd) == 0;
  if (!ok) error = cannot_write(target);
  return ok;
}

// Removes the temporary files that killed builds left in `folder`; the
// caller holds the folder's lock.
void remove_dead_temps(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!is_temp_name(it->path().filename().string()) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const int lock = lock_of_the_dead(it->path());
    if (lock < 0) continue;
    unlink(it->path().c_str());
    close(lock);
  }
}

}  // namespace

int lock_of_the_dead(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  close(fd);
  return -1;
}

bool read_regular_file(const std::string& path, const char* what, SourceFile& source, std::string& error,
                       std::size_t limit) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot read the file (" + reason() + ")";
    return false;
  }
  struct stat st = {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    error = "cannot read the file (" + reason() + ")";
  } else if (S_ISDIR(st.st_mode)) {
    error = std::string("is a folder, not ") + what;
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    error = std::string("is not a regular file (a device, pipe or socket), not ") + what;
    ok = false;
  } else if (static_cast<std::size_t>(st.st_size) > limit) {
    error = "is " + std::to_string(st.st_size) + " bytes long; " + what + " may have at most " +
            std::to_string(limit >> 20) + " MB";
    ok = false;
  }
  // The file may grow while it is read: stop as soon as it passes the limit.
  source.text.clear();
  if (ok) source.text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read the file (" + reason() + ")";
      ok = false;
    } else if (n == 0) {
      break;
    } else if (source.text.size() + static_cast<std::size_t>(n) > limit) {
      error = "grew past " + std::to_string(limit >> 20) + " MB while it was read";
      ok = false;
    } else {
      source.text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  source.device = st.st_dev;
  source.inode = st.st_ino;
  close(fd);
  return ok;
}

OutputSet::OutputSet(const std::string& image, const std::string& profile) {
  paths_[kImage] = image;
  paths_[kListing] = fs::path(image).replace_extension(".lst");
  paths_[kSymbols] = fs::path(image).replace_extension(".sym");
  paths_[kProfile] = profile;
}

OutputSet::~OutputSet() {
  for (const auto& temp : temps_) {
    if (!temp.empty()) unlink(temp.c_str());
  }
  close_temps();
}

void OutputSet::close_temps() {
  for (int& fd : temp_fds_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

std::optional<Diagnostic> OutputSet::refusal(const SourceFile& source, const std::string& input) const {
  static const char* const kWhat[kCount] = {"listing", "symbol file", "image", "profile"};
  struct stat input_st = {};
  const bool has_input = !input.empty() && stat(input.c_str(), &input_st) == 0;
  for (int i = 0; i < kCount; ++i) {
    const std::string& path = paths_[i].string();
    struct stat st = {};
    if (path.empty() || stat(path.c_str(), &st) != 0) continue;  // not there yet (or a dangling link, replaced)
    // The profile is named after the image, so the image's name is what to change.
    const bool profile = i == kProfile;
    const std::string other = profile ? "choose another image name with -o GAME.bin" : "choose another output with -o GAME.bin";
    std::string why;
    if (st.st_dev == source.device && st.st_ino == source.inode) {
      why = "would overwrite the BASIC source; " + other;
    } else if (has_input && st.st_dev == input_st.st_dev && st.st_ino == input_st.st_ino) {
      why = "would overwrite the --input file; " + other;
    } else if (S_ISDIR(st.st_mode)) {
      why = "would replace a folder; " + (profile ? other : "give -o a file name");
    } else if (!S_ISREG(st.st_mode)) {
      why = "would replace a device, pipe or socket; " + (profile ? other : "give -o a plain file name");
    }
    if (!why.empty()) return Diagnostic{0, 0, Severity::error, "the " + std::string(kWhat[i]) + ' ' + why, path};
  }
  return std::nullopt;
}

// The image goes first: a set cut short by a kill has no image. unlink()
// never removes a folder.
void OutputSet::unlink_all() const {
  for (int i : {kImage, kProfile, kSymbols, kListing}) {
    if (!paths_[i].empty()) unlink(paths_[i].c_str());
  }
}

void OutputSet::remove() {
  FolderLock lock(paths_[kImage]);
  unlink_all();
  remove_dead_temps(folder_of(paths_[kImage]));
}

bool OutputSet::write_temp_of(int member, const std::string& text, Diagnostic& error) {
  return write_temp(paths_[member], text, temps_[member], temp_fds_[member], error);
}

bool OutputSet::image_is_ours() const {
  struct stat st = {};
  return image_inode_ != 0 && stat(paths_[kImage].c_str(), &st) == 0 && st.st_dev == image_device_ &&
         st.st_ino == image_inode_;
}

bool OutputSet::commit(const std::string& image, const std::string& listing, const std::string& symbols,
                       Diagnostic& error) {
  const std::string* texts[] = {&listing, &symbols, &image};
  for (int i = 0; i <= kImage; ++i) {
    if (!write_temp_of(i, *texts[i], error)) return false;
  }
  struct stat st = {};
  if (fstat(temp_fds_[kImage], &st) == 0) {
    image_device_ = st.st_dev;
    image_inode_ = st.st_ino;
  }
  FolderLock lock(paths_[kImage]);
  unlink(paths_[kImage].c_str());  // no image beside a listing of another build
  for (int i = 0; i <= kImage; ++i) {
    if (rename(temps_[i].c_str(), paths_[i].c_str()) != 0) {
      error = cannot_write(paths_[i]);
      unlink_all();
      return false;
    }
    temps_[i].clear();
  }
  close_temps();
  return true;
}

bool OutputSet::commit_profile(const std::string& profile, Diagnostic& error) {
  bool ok = write_temp_of(kProfile, profile, error);
  if (ok) {
    FolderLock lock(paths_[kImage]);
    if (!image_is_ours()) {
      error = {0, 0, Severity::error, "another build replaced the image while this one profiled it; build again",
               paths_[kProfile].string()};
      ok = false;
    } else if (rename(temps_[kProfile].c_str(), paths_[kProfile].c_str()) != 0) {
      error = cannot_write(paths_[kProfile]);
      ok = false;
    } else {
      temps_[kProfile].clear();
    }
  }
  if (!temps_[kProfile].empty()) unlink(temps_[kProfile].c_str());
  temps_[kProfile].clear();
  close_temps();
  return ok;
}

void OutputSet::withdraw() {
  FolderLock lock(paths_[kImage]);
  if (image_is_ours()) unlink_all();
}

}  // namespace vexmor::tools

// The build's files on disk: the source read safely, and the outputs
// (GAME.bin with GAME.lst and GAME.sym beside it, and GAME.profile.tsv of a
// profiled build) replaced as one set.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "words/diagnostic.h"

namespace vexmor::tools {

// Longest source the build reads; anything longer is not a BASIC program.
inline constexpr std::size_t kLargestSource = 16u << 20;

struct SourceFile {
  std::string text;
  dev_t device = 0;  // identity of the file, to keep outputs off it
  ino_t inode = 0;
};

// Reads a regular file of at most `limit` bytes without waiting on devices
// or pipes; on failure returns false with a message for the user, who meant
// the file as `what` ("a BASIC program").
bool read_regular_file(const std::string& path, const char* what, SourceFile& file, std::string& error,
                       std::size_t limit = kLargestSource);

// The file `path` opened and locked when no living build holds its lock (a
// build killed outright leaves it free); the caller closes it, else -1.
int lock_of_the_dead(const std::filesystem::path& path);

class OutputSet {
 public:
  // A set with a profile (`profile` names it) when the build profiles.
  explicit OutputSet(const std::string& image, const std::string& profile = "");
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  ~OutputSet();  // removes temporary files a failed commit left

  // Nothing when the outputs may be written; otherwise why not (an output
  // that is the source or the file `input`, also through a link, a folder,
  // or a device).
  std::optional<Diagnostic> refusal(const SourceFile& source, const std::string& input = "") const;
  // Removes the old set, so a failed build never leaves one looking current,
  // and the temporary files of killed builds in its folder.
  void remove();
  // Writes each file under a temporary name in its folder, then renames all
  // three into place while holding the folder's lock (so concurrent builds
  // to one output never mix their sets). On failure removes the set.
  bool commit(const std::string& image, const std::string& listing, const std::string& symbols,
              Diagnostic& error);
  // Adds the profile of the committed image the same way; fails, and leaves
  // the files alone, when another build's set has replaced this one's.
  bool commit_profile(const std::string& profile, Diagnostic& error);
  // Removes the set this one committed, when a later step of its build fails
  // or is stopped; a set another build has put in its place stays.
  void withdraw();

  const std::filesystem::path& image() const { return paths_[kImage]; }

 private:
  // Rename order: the image last; the profile comes after its image.
  enum { kListing, kSymbols, kImage, kProfile, kCount };
  bool write_temp_of(int member, const std::string& text, Diagnostic& error);
  bool image_is_ours() const;
  void unlink_all() const;
  void close_temps();
  std::filesystem::path paths_[kCount];  // no profile: empty
  std::filesystem::path temps_[kCount];
  int temp_fds_[kCount] = {-1, -1, -1, -1};  // held open and locked until renamed
  dev_t image_device_ = 0;  // the image this set committed (inode 0: none yet)
  ino_t image_inode_ = 0;
};

}  // namespace vexmor::tools

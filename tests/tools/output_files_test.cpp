// The output set's commit, seen from the folder it writes to: it waits for
// the folder's lock, which a build holds exclusively; it removes an image
// already there before any new file takes its place; a write that fails
// leaves no temporary file behind; and a profile joins only its own image.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "build/files/output_files.h"

namespace fs = std::filesystem;
using vexmor::tools::OutputSet;

namespace {

class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vexmor_outputs_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // True once the commit has written its temporary image (the last file it
  // writes before it takes the lock).
  bool image_written() const {
    for (const auto& name : names()) {
      if (name.starts_with(".game.bin.")) return true;
    }
    return false;
  }
  // Waits until `done` or about `seconds` have passed. The default is only a
  // bound for a loaded machine with a sanitizer build: a wait that must hold
  // returns as soon as it does.
  template <typename Done>
  static bool wait_for(Done done, int seconds = 60) {
    for (int i = 0; i < 100 * seconds && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  fs::path dir_;
};

// Commits a set of small texts in another thread.
std::future<bool> commit_in_background(const fs::path& image) {
  return std::async(std::launch::async, [image] {
    OutputSet set(image.string());
    vexmor::tools::Diagnostic error;
    return set.commit("new image", "new listing", "new symbols", error);
  });
}

TEST_F(OutputFiles, CommitWaitsForTheFolderLockEvenAgainstAReader) {
  // Another process's shared lock on the folder must hold the commit back
  // as an exclusive one would: a commit that took a shared lock would not
  // wait for a reader, nor for another commit.
  const int folder = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_SH), 0);
  auto committed = commit_in_background(dir_ / "game.bin");
  ASSERT_TRUE(wait_for([&] { return image_written() || fs::exists(dir_ / "game.bin"); }));
  EXPECT_FALSE(wait_for([&] { return fs::exists(dir_ / "game.bin"); }, 1)) << "the commit did not wait for the lock";
  close(folder);
  EXPECT_TRUE(committed.get());
  EXPECT_EQ(names(), (std::vector<std::string>{"game.bin", "game.lst", "game.sym"}));
}

TEST_F(OutputFiles, CommitRemovesTheImageBeforeTheNewListingArrives) {
  // While the commit waits for the lock, another build's set appears. The
  // commit must take its image away first: were it killed between its
  // renames, the other build's image would stand beside this listing.
  const int folder = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  auto committed = commit_in_background(dir_ / "game.bin");
  ASSERT_TRUE(wait_for([&] { return image_written(); }));
  for (const char* name : {"game.bin", "game.lst", "game.sym"}) std::ofstream(dir_ / name) << "other build";
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir_.c_str(), IN_DELETE | IN_MOVED_TO), 0);
  close(folder);
  ASSERT_TRUE(committed.get());

  std::vector<std::string> events;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      events.push_back(std::string(event->mask & IN_DELETE ? "removed " : "moved in ") + event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  EXPECT_EQ(events, (std::vector<std::string>{"removed game.bin", "moved in game.lst", "moved in game.sym",
                                              "moved in game.bin"}));
}

TEST_F(OutputFiles, AFailedWriteLeavesNoTemporaryFile) {
  // Files may grow to 64 KB: the listing fits, the symbol file does not.
  struct rlimit before = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 64 << 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = true;
  vexmor::tools::Diagnostic error;
  {
    OutputSet set((dir_ / "game.bin").string());
    ok = set.commit(std::string(4096, 'i'), "listing", std::string(128 << 10, 's'), error);
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.message.find("cannot write"), std::string::npos) << error.message;
  EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(OutputFiles, AProfileJoinsOnlyTheSetOfItsOwnImage) {
  // Another build to the same output commits while this one profiles: this
  // profile must not land beside the other image, and withdrawing this
  // build's set must leave the other build's alone.
  const std::string image = (dir_ / "game.bin").string(), profile = (dir_ / "game.profile.tsv").string();
  vexmor::tools::Diagnostic error;
  OutputSet ours(image, profile);
  ASSERT_TRUE(ours.commit("our image", "our listing", "our symbols", error));
  {
    OutputSet other(image, profile);
    ASSERT_TRUE(other.commit("other image", "other listing", "other symbols", error));
  }
  EXPECT_FALSE(ours.commit_profile("our profile", error));
  EXPECT_NE(error.message.find("another build replaced the image"), std::string::npos) << error.message;
  ours.withdraw();
  EXPECT_EQ(names(), (std::vector<std::string>{"game.bin", "game.lst", "game.sym"}));

  OutputSet again(image, profile);
  ASSERT_TRUE(again.commit("new image", "new listing", "new symbols", error));
  ASSERT_TRUE(again.commit_profile("new profile", error)) << error.message;
  EXPECT_EQ(names(), (std::vector<std::string>{"game.bin", "game.lst", "game.profile.tsv", "game.sym"}));
  again.withdraw();  // a later step failed: the whole set goes
  EXPECT_EQ(names(), std::vector<std::string>{});
}

}  // namespace

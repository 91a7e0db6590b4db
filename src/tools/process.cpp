/*
 * Starts child programs with posix_spawnp and blocks until they end. run_captured sends both
 * output streams to a file and reads it back after the exit, so no pipe has to be drained while
 * the child runs; run_attached leaves the child the caller's descriptors. Both build the argument
 * array with c_args and take their status from wait_for.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace vexmor::tools {
namespace {

// The pointers borrow the strings of argv, which must outlive the result; the closing null ends
// the array for posix_spawnp.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

int wait_for(pid_t pid) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0) {
    // A signal handler can interrupt the wait, so EINTR tries again; another failure gives -1.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

ProcessResult run_captured(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& capture_file) {
  ProcessResult result;
  if (!on_path(argv.at(0))) return result;
  const int fd = open(capture_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  // Both streams share one file offset, so neither overwrites the other's text.
  posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  auto args = c_args(argv);
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  if (spawned != 0) return result;
  result.started = true;
  result.status = wait_for(pid);
  std::ifstream captured(capture_file, std::ios::binary);
  std::ostringstream text;
  text << captured.rdbuf();
  result.output = text.str();
  return result;
}

int run_attached(const std::vector<std::string>& argv) {
  auto args = c_args(argv);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  return wait_for(pid);
}

bool on_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry means the current folder: "/bin::/usr/bin" tries ./name second.
    if (folder.empty()) folder = ".";
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace vexmor::tools

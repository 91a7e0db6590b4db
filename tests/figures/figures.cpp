/*
 * Saves one group of measured figures as a text file, and formats whole numbers with thousands
 * separators.
 */
#include "figures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vexmor::figures {

bool write_figures(const std::string& group, const std::vector<Figure>& figures, std::string& error) {
  const char* dir = std::getenv("VEXMOR_FIGURES_DIR");
  // An empty value counts as unset, and both return success.
  if (!dir || !*dir) return true;
  std::error_code ec;
  // The result goes unchecked here: without the folder, the write below fails and reports it.
  fs::create_directories(dir, ec);
  const fs::path target = fs::path(dir) / (group + ".txt");
  // Written aside and renamed, so the docs test never reads half a file.
  const fs::path temporary = fs::path(dir) / (group + ".txt." + std::to_string(getpid()));
  {
    std::ofstream out(temporary, std::ios::binary);
    for (const auto& [name, value] : figures) out << group << '.' << name << ' ' << value << '\n';
    // Closing flushes the buffer, so the test below also catches late write errors such as a full
    // disk.
    out.close();
    if (!out) {
      error = "cannot write " + temporary.string();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    error = "cannot write " + target.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::string with_commas(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4, then 1;
  // three digits start at 0 and get none.
  for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace vexmor::figures

// A page or another text file read whole, for the docs tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vexmor::docs {

// The file's bytes; `ok` says whether it could be read.
inline std::string read_file(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  ok = static_cast<bool>(in);
  return s.str();
}

}  // namespace vexmor::docs

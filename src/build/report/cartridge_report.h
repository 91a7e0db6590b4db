// The build's report on DASM's run, as platform-free as the front end: what
// DASM printed, its exit status and the image it wrote -> diagnostics on
// BASIC lines, the image-size check and the free-ROM figure.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "build/front/cartridge_front.h"
#include "build/options/build_options.h"
#include "words/diagnostic.h"

namespace vexmor::tools {

// A cartridge image (or each bank of one) is exactly this long; DASM exits 0 after some failures
// with a shorter or longer file.
inline constexpr std::size_t kImageSize = 4096;

// A file an asm block included, as DASM names it in messages.
struct IncludedFile {
  std::string dasm_name;   // the path its directive was rewritten to
  std::string shown_name;  // how the user knows it (relative to the program's folder)
  int source_line = 0;     // the BASIC line whose directive brought it in
};

struct AssemblerRun {
  int status = 0;           // DASM's exit status; -1 when it was killed
  std::string_view output;  // everything it printed (standard output and error)
  std::string_view image;   // the image file's bytes; empty when it wrote none
  std::vector<IncludedFile> included = {};
  int time_limit = 0;       // seconds, when DASM was stopped at its time limit
  std::size_t output_limit = 0;  // bytes, when DASM was stopped for printing more
  unsigned long file_limit = 0;  // bytes, when DASM was stopped for writing a larger file
  std::string full_disk = {};    // the folder of the scratch folder, when its disk had no room left after DASM ran
};

struct AssemblyReport {
  bool ok = false;                // the image is a complete cartridge
  std::optional<long> rom_left;   // bytes of ROM left, as the kernel reports it
  std::map<int, long> bank_rom_left;  // the same for each bank of a bank-switched image
  std::vector<Diagnostic> diagnostics;
};

// What a good build prints last, line ends included: "game.bin: 2817 bytes of
// ROM space left", or the cartridge size and each bank's free ROM.
std::string build_summary(std::string_view image_name, const FrontEndResult& front, const AssemblyReport& report);

AssemblyReport report_assembly(const BuildOptions& options, const FrontEndResult& front, const AssemblerRun& run);

}  // namespace vexmor::tools

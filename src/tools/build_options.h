// Command line of vexmor-build.
#pragma once

#include <optional>
#include <string>

namespace vexmor::tools {

struct BuildOptions {
  std::string source;      // the BASIC program
  std::string output;      // the .bin; .lst and .sym go beside it
  std::string kernel_dir;  // folder with cartridge_start.asm and the rest
  bool run = false;        // open the ROM in Stella afterwards
  bool keep_temp = false;  // leave the scratch folder for inspection
  bool strict = false;     // warnings stop the build like errors
  bool smart_branching = true;  // far branches assemble as a jump
  int rom_banks = 0;       // --rom: 2, 4 or 8 banks of 4 KB; 0: as many as the program's bank lines need
  int assembler_seconds = 60;  // DASM's time limit; a minute is plenty for 32 KB of code
};

// Parses argv; on a usage error returns nothing and sets `error`.
// The kernel folder is --kernel DIR, else $VEXMOR_KERNEL, else `default_kernel`.
std::optional<BuildOptions> parse_build_options(int argc, char** argv, const std::string& default_kernel,
                                                std::string& error);

extern const char* const kBuildUsage;

}  // namespace vexmor::tools

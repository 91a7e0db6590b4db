// Command line of vexmor-build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexmor::tools {

// The kernel's frame: NTSC and PAL60 262 lines at 60 Hz, PAL 312 at 50 Hz.
// The value is the kernel's VX_TV.
enum class TvSystem { ntsc = 0, pal = 1, pal60 = 2 };

constexpr int frame_lines(TvSystem tv) { return tv == TvSystem::pal ? 312 : 262; }

// The program's time a frame, in CPU cycles: the main loop's between
// drawscreen calls and the vblank line's; a vblank line outside bank 1
// (`far_hook`) loses its far call's share. Measured in the emulator by
// kernel_budget_search (tests emulator.budget_*), which fails when these differ.
struct FrameBudget {
  int main = 0;
  int hook = 0;
};
constexpr FrameBudget frame_budget(TvSystem tv, bool far_hook = false) {
  if (tv == TvSystem::pal) return FrameBudget{4678, far_hook ? 4078 : 4121};
  return FrameBudget{2854, far_hook ? 2102 : 2145};
}

// "ntsc", "pal" or "pal60"; nothing for another name.
std::optional<TvSystem> tv_system_named(const std::string& name);

struct BuildOptions {
  std::string source;      // the BASIC program
  std::string output;      // the .bin; .lst and .sym go beside it
  bool default_output = false;  // no -o: `output` is made from the source's name
  std::string kernel_dir;  // folder with cartridge_start.asm and the rest
  bool run = false;        // open the ROM in Stella afterwards
  bool keep_temp = false;  // leave the scratch folder for inspection
  bool strict = false;     // warnings stop the build like errors
  bool smart_branching = true;  // far branches assemble as a jump
  int rom_banks = 0;       // --rom: 2, 4 or 8 banks of 4 KB; 0: as many as the program's bank lines need
  bool rom_2k = false;     // --rom 2k: a 2 KB image (rom_banks stays 0)
  bool rom_4k = false;     // --rom 4k: the default 4 KB image, with bank lines refused (rom_banks stays 0)
  int assembler_seconds = 60;  // DASM's time limit; a minute is plenty for 32 KB of code
  TvSystem tv = TvSystem::ntsc;  // --tv: the frame the kernel makes
  int check_frames = 0;          // --check-frames N: run N frames headless and count odd ones
  std::string frame_input;       // --input FILE: what the player does during that run
  int profile_frames = 0;        // --profile N: run N frames and count every line's cycles
  std::string profile_engine;    // the profiler's emulator (vexmor_profile.js)
};

// Most frames --check-frames and --profile run.
inline constexpr int kMostRunFrames = 999999;

// Most frames the check runs in Stella: its trap log numbers frames in five
// digits (frame 100000 and the nine after it all log as 10000), so a longer
// check runs in the profiler's emulator, which counts every frame's lines.
inline constexpr int kMostStellaFrames = 99999;

// Sets the image size of --rom from "2k", "4k", "8k", "16k" or "32k"; false for another name.
bool set_rom_size(BuildOptions& options, std::string_view size);

// Parses argv; on a usage error returns nothing and sets `error`.
// The kernel folder is --kernel DIR, else $VEXMOR_KERNEL, else `default_kernel`.
std::optional<BuildOptions> parse_build_options(int argc, char** argv, const std::string& default_kernel,
                                                std::string& error);

extern const char* const kBuildUsage;

}  // namespace vexmor::tools

// Files the program's asm blocks include, resolved the way the program's
// author sees them: relative to the BASIC file's folder, then the kernel's
// files, then folders named by incdir. Only files in the program's folder
// and below (also after following links) and the kernel's files qualify;
// each is a regular file of bounded size. The user's files are copied into
// the scratch folder and every directive is rewritten to name its file
// exactly, so DASM never searches and never opens anything else.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "build/front/cartridge_front.h"
#include "build/report/cartridge_report.h"
#include "words/diagnostic.h"

namespace vexmor::tools {

struct StagedProgram {
  std::string program;                  // program.asm with every file directive resolved
  std::vector<IncludedFile> files;      // for messages about their lines
  std::vector<Diagnostic> diagnostics;  // errors on the lines that name a file
};

StagedProgram stage_includes(const FrontEndResult& front, const std::filesystem::path& source_folder,
                             const std::filesystem::path& kernel, const std::filesystem::path& scratch);

}  // namespace vexmor::tools

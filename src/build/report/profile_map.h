// The profiler's map of a cartridge image: for every byte, whose code it is
// (a BASIC line, the frame drawing, or a kernel routine), read from DASM's
// listing and the source map. Platform-free, so the playground makes the
// same map from the same build.
//
// The text form, read by the profiler's engine (web/src/line_profiler.js):
//   size 4096                 bytes of the image
//   line 12 05ac 05b4         image offsets [start, end) holding line 12's code
//   drawscreen 0100 02a0      the frame drawing: drawscreen and the picture loop
//   entry 12 05ac             where a run of line 12 begins
// Offsets are hexadecimal; bank b's byte at $x000 + n is offset b * $1000 + n
// (a 2 KB image's byte at $x800 + n, offset n).
// Bytes the map does not list are kernel routines (and data): their time goes
// to the line that called them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "build/front/cartridge_front.h"

namespace vexmor::tools {

std::string profile_map(std::string_view listing, const FrontEndResult& front);

// DASM's symbol file ("player0x  009a  (R )" a line) as name -> value.
std::map<std::string, int> symbol_addresses(std::string_view symbols);

}  // namespace vexmor::tools

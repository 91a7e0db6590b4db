// Figures the docs quote, written by the tests that measure them, so no
// figure in a Markdown page can go stale.
//
// A measuring test writes its figures with write_figures: one file,
// FIGURES_DIR/GROUP.txt, a line "GROUP.NAME VALUE" for each, VALUE as the
// page shows it ("4,121", "31 or 38"). FIGURES_DIR comes from the
// environment (VEXMOR_FIGURES_DIR, set by CTest); without it nothing is
// written. A page marks a figure as
//     <!--figure:GROUP.NAME-->VALUE<!--/figure-->
// and doc_figures compares every mark with the measurement (or rewrites it).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vexmor::figures {

using Figure = std::pair<std::string, std::string>;  // name within the group, value as shown

// Writes GROUP.txt in $VEXMOR_FIGURES_DIR (replacing it whole); returns
// false with `error` set when it cannot. Does nothing without the variable.
bool write_figures(const std::string& group, const std::vector<Figure>& figures, std::string& error);

// 4121 -> "4,121", as the pages write numbers.
std::string with_commas(long value);

}  // namespace vexmor::figures

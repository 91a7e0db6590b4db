// Where the kernel puts things in Stella's 320 x 228 screenshot (pixels
// doubled in width). The picture's first line (blank) is row 20; then 11
// playfield rows of 15 lines: a row-change line and 7 line pairs.
#pragma once

namespace vexmor::emulator {

constexpr int kPictureTop = 14;
constexpr int kPairsPerRow = 7;
constexpr int kLinesPerRow = 15;
constexpr int kPlayfieldRows = 11;

// Screenshot row of the first line of line pair `pair` (an object's y).
constexpr int row_of_pair(int pair) {
  return kPictureTop + 2 + kLinesPerRow * (pair / kPairsPerRow) + 2 * (pair % kPairsPerRow);
}

// Screenshot column of the left half of picture pixel `x` (0-159).
constexpr int column_of_x(int x) { return 2 * x; }

// Middle of playfield pixel (column 0-31, row 0-10).
constexpr int pf_pixel_x(int column) { return 16 + 4 * column + 2; }
constexpr int pf_pixel_row(int row) { return kPictureTop + 1 + kLinesPerRow * row + 7; }

// Picture pixel that always shows the background: left edge of the blank first line.
constexpr int kBackgroundColumn = 0;
constexpr int kBackgroundRow = kPictureTop;

}  // namespace vexmor::emulator

#include "output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexmor {
namespace {

// A reservation holds what it was asked for, and a write past it stops
// the program instead of running into other memory.
TEST(OutputDeathTest, AWritePastAReservationStopsTheProgram) {
  std::ostringstream sink;
  Output out(sink);
  Cursor fits = out.reserve(5);
  fits.put("12345");
  out.commit(fits);
  out.flush();
  EXPECT_EQ(sink.str(), "12345");

  EXPECT_DEATH(
      {
        Cursor c = out.reserve(4);
        c.put("12345");
        out.commit(c);
      },
      "");
#if defined(VEXMOR_CHECK_RESERVATIONS)
  // Checked write by write: a token goes out in whole pieces, so its room
  // is that of the pieces.
  Statement s;
  s.set(0, "ab");
  EXPECT_DEATH(
      {
        Cursor c = out.reserve(8);
        c.put(s.token(0));
      },
      "");
#endif
}

}  // namespace
}  // namespace vexmor

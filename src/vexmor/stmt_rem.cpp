// rem: a remark. "rem smartbranching on" (or off) switches the long-branch
// form of the branch emitters from here on.
#include "generators.h"

namespace vexmor {

void rem(Context& ctx, const Tokens& s) {
  if (!s[2].begins("smartbranching")) return;
  ctx.smartbranching = s[3].begins("on") ? 1 : 0;
}

}  // namespace vexmor

// rem: a remark. "rem smartbranching on" (or off) switches the long-branch
// form of the branch emitters from here on.
#include "generators.h"

namespace vexmor {

void rem(Context& ctx, const View& s) {
  if (!begins(s[2], "smartbranching")) return;
  ctx.smartbranching = begins(s[3], "on") ? 1 : 0;
}

}  // namespace vexmor

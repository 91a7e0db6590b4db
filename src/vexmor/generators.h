// The statement generators, one family per source file. Each takes the
// dispatcher's read-only view of its statement and prints its code.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// stmt_if.cpp
void doif(Context& ctx, const Tokens& s);

// stmt_rem.cpp: the remark, which may switch smart branching.
void rem(Context& ctx, const Tokens& s);

// stmt_let.cpp
void let(Context& ctx, const Tokens& s);

// stmt_loop.cpp
void dofor(Context& ctx, const Tokens& s);
void next(Context& ctx, const Tokens& s);

// stmt_jump.cpp
void dogoto(Context& ctx, const Tokens& s);
void gosub(Context& ctx, const Tokens& s);
void doreturn(Context& ctx, const Tokens& s);
void ongoto(Context& ctx, const Tokens& s);

// stmt_block.cpp
void data(Context& ctx, const Tokens& s);
void doasm(Context& ctx);
void player(Context& ctx, const Tokens& s);

// stmt_playfield.cpp
void pfpixel(Context& ctx, const Tokens& s);
void pfhline(Context& ctx, const Tokens& s);
void pfvline(Context& ctx, const Tokens& s);
void pfscroll(Context& ctx, const Tokens& s);
void drawscreen(Context& ctx);

// stmt_dim.cpp
void dim(Context& ctx, const Tokens& s);
void header_write(Context& ctx);

}  // namespace vexmor

// The statement generators, one family per source file. Each takes the
// dispatcher's view of its statement and prints the statement's code.
#pragma once

#include "context.h"
#include "statement.h"

namespace vexmor {

// stmt_if.cpp
void doif(Context& ctx, const View& s);
int islabel(const View& s);

// stmt_rem.cpp: the remark, which may switch smart branching.
void rem(Context& ctx, const View& s);

// stmt_let.cpp
void let(Context& ctx, const View& s);

// stmt_loop.cpp
void dofor(Context& ctx, const View& s);
void next(Context& ctx, const View& s);

// stmt_jump.cpp
void dogoto(Context& ctx, const View& s);
void gosub(Context& ctx, const View& s);
void doreturn(Context& ctx, const View& s);
void ongoto(Context& ctx, const View& s);

// stmt_block.cpp
void data(Context& ctx, const View& s);
void doasm(Context& ctx);
void player(Context& ctx, const View& s);

// stmt_playfield.cpp
void pfpixel(Context& ctx, const View& s);
void pfhline(Context& ctx, const View& s);
void pfvline(Context& ctx, const View& s);
void pfscroll(Context& ctx, const View& s);
void drawscreen(Context& ctx);

// stmt_dim.cpp
void dim(Context& ctx, const View& s);
void header_open(Context& ctx);
void header_write(Context& ctx);

}  // namespace vexmor

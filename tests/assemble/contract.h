; The names compiled programs rely on, for assembling golden cases without
; the real kernel code: the kernel's own register names and RAM map, read
; from kernel/ so that a renamed or moved variable shows here too. Routines
; are stubs in wrap.asm; tests.h names the input tests.
        include "vcs_registers.h"
        include "ram_map.h"

/* Holds just one assembler comment line and defines no symbols. */
; This file contains variable mapping for the current project.


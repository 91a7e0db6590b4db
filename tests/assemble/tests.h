/* Lists the names alone, one to a line, without values. */
; Names of kernel tests (joy..., switch...) the cases call.
joy0up
joy0down
joy0left
joy0right
joy0fire
joy1up
joy1down
joy1left
joy1right
joy1fire
switchreset
switchselect
switchbw
switchleftb
switchrightb

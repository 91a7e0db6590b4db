# The training run of profile_guided.cmake: the instrumented compiler
# compiles a generated program and the examples, leaving its counts in
# PROFILE_DIR. Counts add up across runs, so each training starts afresh.
#   cmake -DTRAINER=... -DGENERATOR=... -DPROFILE_DIR=... -DEXAMPLES=a;b -P train_profile.cmake
file(REMOVE_RECURSE ${PROFILE_DIR})
file(MAKE_DIRECTORY ${PROFILE_DIR}/work)
set(program ${PROFILE_DIR}/work/generated.bas)
execute_process(COMMAND ${GENERATOR} 20000 OUTPUT_FILE ${program} COMMAND_ERROR_IS_FATAL ANY)
foreach(input IN LISTS program EXAMPLES)
  # Run in a scratch folder, where the compiler writes its side file; an
  # example's compile errors are part of the training too.
  execute_process(COMMAND ${TRAINER} INPUT_FILE ${input} OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                  WORKING_DIRECTORY ${PROFILE_DIR}/work)
endforeach()
file(REMOVE_RECURSE ${PROFILE_DIR}/work)
file(TOUCH ${PROFILE_DIR}/trained)

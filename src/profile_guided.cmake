# Profile-guided optimisation of the compiler library (GCC release builds).
#
# The compiler's time goes to branches that depend on the text of each line:
# which keyword, how many tokens, which operand form. Compiled with the
# counts of a training run, GCC lays out and inlines for the common paths,
# which takes about a tenth off the time of a long program. The library is
# built twice: once instrumented, as the training compiler `vexmor_train`,
# which compiles a generated program that uses every statement kind and
# the example programs; then with the counts it left. The training inputs
# only steer the optimiser: the output is the same whatever they are.
#
# Both builds name their counts after the source file (the prefix path
# strips each target's object folder), so the second finds the first's;
# and they number the functions in the order of the source, not by a
# hash that for a function local to its file would take in the object's
# name, which differs (the counts of such functions would go unused).
option(VEXMOR_PGO "Optimise the compiler library with the counts of a training run" ON)

if(NOT VEXMOR_PGO OR VEXMOR_SANITIZE OR VEXMOR_WEB OR VEXMOR_FUZZ
   OR NOT CMAKE_BUILD_TYPE STREQUAL "Release"
   OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 11
   OR NOT TARGET gen_program)
  return()
endif()

set(profile_dir ${CMAKE_CURRENT_BINARY_DIR}/profile)
set(profile_stamp ${profile_dir}/trained)

add_executable(vexmor_train main.cpp ${VEXMORC_SOURCES})
target_include_directories(vexmor_train PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The same code as the library's (the scalar build's helpers, say).
target_compile_definitions(vexmor_train PRIVATE $<TARGET_PROPERTY:vexmorc,COMPILE_DEFINITIONS>)
# No warnings: the library's build shows those of this code, and the
# instrumented code misleads some of its checks into false alarms.
target_compile_options(vexmor_train PRIVATE -w
  -fprofile-generate=${profile_dir} -fprofile-update=single --param=profile-func-internal-id=1
  -fprofile-prefix-path=${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/vexmor_train.dir)
target_link_options(vexmor_train PRIVATE -fprofile-generate=${profile_dir})

file(GLOB training_examples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.bas)
add_custom_command(OUTPUT ${profile_stamp}
  COMMAND ${CMAKE_COMMAND}
    -DTRAINER=$<TARGET_FILE:vexmor_train>
    -DGENERATOR=$<TARGET_FILE:gen_program>
    -DPROFILE_DIR=${profile_dir}
    "-DEXAMPLES=${training_examples}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/train_profile.cmake
  DEPENDS vexmor_train gen_program ${training_examples}
    ${CMAKE_CURRENT_SOURCE_DIR}/train_profile.cmake
  COMMENT "Training the compiler for profile-guided optimisation"
  VERBATIM)
add_custom_target(vexmor_profile DEPENDS ${profile_stamp})

# The library is compiled after the training. A file whose source changes
# is compiled again, after a training run of the changed trainer; the
# others keep their code, which still matches the new counts.
add_dependencies(vexmorc vexmor_profile)
# -fprofile-partial-training keeps the code the training never ran
# optimised for speed, not size.
target_compile_options(vexmorc PRIVATE
  -fprofile-use=${profile_dir} -fprofile-partial-training --param=profile-func-internal-id=1
  -fprofile-prefix-path=${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/vexmorc.dir)

# Runs an example as a test: it must exit with 0, leave the file it was asked to write and,
# when EXPECT_OUTPUT is given, print each of those lines.
#   cmake -DPROGRAM=<exe> -DARGS=<;-list> -DEXPECT=<file> [-DEXPECT_OUTPUT=<;-list>]
#         -P run_example.cmake
file(REMOVE "${EXPECT}")
execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${result}")
endif()
if(NOT EXISTS "${EXPECT}")
  message(FATAL_ERROR "${PROGRAM} did not write ${EXPECT}")
endif()
foreach(line IN LISTS EXPECT_OUTPUT)
  string(FIND "${output}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} did not print \"${line}\"")
  endif()
endforeach()

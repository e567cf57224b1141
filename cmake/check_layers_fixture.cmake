# Runs the layers check on the fixture tree, each of whose files has one include against the
# layers on its second line, and fails unless every one of them is reported at its place.
#
#   cmake -DFIXTURE=<fixture folder> -P check_layers_fixture.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the layers check passed a tree of faults:\n${output}")
endif()
file(GLOB_RECURSE fixtures RELATIVE ${FIXTURE} ${FIXTURE}/*.cc)
set(missed "")
foreach(fixture ${fixtures})
  string(FIND "${output}" "${fixture}:2: includes" at)
  if(at EQUAL -1)
    string(APPEND missed "  ${fixture}\n")
  endif()
endforeach()
if(missed)
  message(FATAL_ERROR "the layers check did not report:\n${missed}its output:\n${output}")
endif()
list(LENGTH fixtures count)
message(STATUS "all ${count} includes against the layers reported")

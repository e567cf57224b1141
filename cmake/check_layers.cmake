# Fails when an #include runs against the layers of the tree:
#   util/text <- util/path <- util/files <- util/system <- host <- host/design_file
#     <- testing <- queries, module <- checks <- session <- app, tcl
# A file may include its own component and the components below it. queries/ and module/ are
# one layer, since the handlers are members of the module's implementation class, and they
# never include util/: the module does not use the utility library. app/ and tcl/, the two
# programs built on the module, include neither each other, and nothing includes them.
# testing/ holds test data: besides the components above it, the tests, benchmarks and fuzz
# harnesses of any component may include it (files named *_test.cc or *_benchmark.cc, or in a
# fuzz/ folder); no library does.
#
#   cmake -DROOT=<source folder> -P check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

# The rank of each component; a component may include those of a lower rank.
set(rank_util/text 0)
set(rank_util/path 1)
set(rank_util/files 2)
set(rank_util/system 3)
set(rank_host 10)
set(rank_host/design_file 11)
set(rank_testing 12)
set(rank_queries 30)
set(rank_module 30)
set(rank_checks 32)
set(rank_session 35)
set(rank_app 40)
set(rank_tcl 40)

# The component of a path relative to the root, or empty when it lies outside the layers.
function(component_of path out)
  if(path MATCHES "^(util/[^/]+|host/design_file)/")
    set(name ${CMAKE_MATCH_1})
  elseif(path MATCHES "^([^/]+)/")
    set(name ${CMAKE_MATCH_1})
  else()
    set(name "")
  endif()
  if(NOT DEFINED rank_${name})
    set(name "")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} LIST_DIRECTORIES false
  ${ROOT}/util/*.h ${ROOT}/util/*.cc ${ROOT}/host/*.h ${ROOT}/host/*.cc
  ${ROOT}/testing/*.h ${ROOT}/testing/*.cc
  ${ROOT}/queries/*.h ${ROOT}/queries/*.cc ${ROOT}/module/*.h ${ROOT}/module/*.cc
  ${ROOT}/checks/*.h ${ROOT}/checks/*.cc ${ROOT}/session/*.h ${ROOT}/session/*.cc ${ROOT}/app/*.h ${ROOT}/app/*.cc ${ROOT}/tcl/*.h ${ROOT}/tcl/*.cc)

set(faults "")
set(count 0)
foreach(source ${sources})
  component_of(${source} from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(number 0)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    component_of(${included} to)
    math(EXPR count "${count} + 1")
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    set(allowed TRUE)
    if(from MATCHES "^(queries|module)$" AND to MATCHES "^(queries|module)$")
      set(allowed TRUE)
    elseif(to STREQUAL "testing" AND source MATCHES "(_test\\.cc|_benchmark\\.cc|/fuzz/[^/]+)$")
      set(allowed TRUE)
    elseif(NOT rank_${to} LESS rank_${from})
      set(allowed FALSE)
    elseif(from MATCHES "^(queries|module)$" AND to MATCHES "^util/")
      set(allowed FALSE)
    endif()
    if(NOT allowed)
      string(APPEND faults "  ${source}: includes \"${included}\" (${from} may not include ${to})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the layers:\n${faults}")
endif()
message(STATUS "${count} includes in ${ROOT} follow the layers")

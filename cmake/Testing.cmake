# Functions that every folder uses to declare its tests, fuzz harnesses and benchmarks.
include(GoogleTest)

# fq_add_gtest(<name> SOURCES <files>... [LIBS <targets>...] [LABELS <labels>...])
# A GoogleTest program whose cases each become a ctest test. Not built in the fuzz build.
function(fq_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(FQ_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
  # The labels are set once the discovered tests are known: a list cannot pass through
  # gtest_discover_tests' PROPERTIES, which splits it into separate arguments.
  set(labels unit ${T_LABELS})
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${label_script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()

# fq_add_fuzzer(<name> SOURCES <files>... [LIBS <targets>...] CORPUS <folder>
#               [TIMEOUT <seconds>])
# A harness defining LLVMFuzzerTestOneInput. In the ordinary and sanitizer builds it is linked
# with a replayer and runs every file of its saved corpus as a test; in the fuzz build it is a
# libFuzzer program that runs for FQ_FUZZ_SECONDS, starting from a copy of the corpus, and
# reports an input that takes longer than TIMEOUT seconds (10 unless given). The
# test suite's run uses a fixed seed, so that a slower machine walks a prefix of the same inputs
# and a run that passed here passes there; longer runs with other seeds are for finding faults.
function(fq_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  get_filename_component(corpus "${F_CORPUS}" ABSOLUTE)
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 10)
  endif()
  if(FQ_FUZZ)
    add_executable(${name}_fuzz ${F_SOURCES})
    target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name}_fuzz)
    set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
    add_test(NAME ${name}.fuzz
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1
              $<TARGET_FILE:${name}_fuzz> -max_total_time=${FQ_FUZZ_SECONDS} -seed=1 -timeout=${F_TIMEOUT}
              -rss_limit_mb=2048 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}_
              ${work} ${corpus})
    set_tests_properties(${name}.fuzz PROPERTIES LABELS fuzz)
    file(MAKE_DIRECTORY ${work})
  else()
    add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cc)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    add_test(NAME ${name}.replay COMMAND $<TARGET_FILE:${name}_replay> ${corpus})
    set_tests_properties(${name}.replay PROPERTIES LABELS "unit;replay")
  endif()
endfunction()

if(FQ_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

# fq_add_benchmark(<name> SOURCES <files>... [LIBS <targets>...])
# A Google Benchmark program. Its benchmarks come in pairs named "<pair>/subject" and
# "<pair>/floor" (further '/' parts allowed); bench/run prints each pair's time ratio.
# Only the ordinary optimised build has benchmarks.
function(fq_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(FQ_SANITIZED)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY FQ_BENCHMARK_LINES "gbench $<TARGET_FILE:${name}>")
endfunction()

# fq_add_ratio_program(<name> SOURCES <files>... [LIBS <targets>...] [ARGS <arguments>...])
# A plain program that measures something other than time and prints its own
# "<name> ratio=<x.xx>" lines, which bench/run passes on.
function(fq_add_ratio_program name)
  cmake_parse_arguments(R "" "" "SOURCES;LIBS;ARGS" ${ARGN})
  if(FQ_SANITIZED)
    return()
  endif()
  add_executable(${name} ${R_SOURCES})
  target_link_libraries(${name} PRIVATE ${R_LIBS})
  list(JOIN R_ARGS " " args)
  set_property(GLOBAL APPEND PROPERTY FQ_BENCHMARK_LINES "plain $<TARGET_FILE:${name}> ${args}")
endfunction()

# Writes build/<preset>/bench-manifest.txt, the list of programs that bench/run runs.
function(fq_write_benchmark_manifest)
  get_property(lines GLOBAL PROPERTY FQ_BENCHMARK_LINES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench-manifest.txt CONTENT "${content}\n")
endfunction()

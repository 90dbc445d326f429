# Project-wide helpers for library, test and fuzzer targets.
include(GoogleTest)

# amb_library(NAME SOURCES ... [LINKS ...]): a static library whose headers are found from the
# repository root, as "Platform/Database/Connection.h".
function(amb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# amb_tests(NAME SOURCES ... [LINKS ...]): a GoogleTest executable registered with CTest.
# Tests are discovered when CTest runs, so database tests see AMBREL_TEST_PG of that run.
function(amb_tests name)
  if(NOT AMBREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# amb_fuzzer(NAME SOURCES ... [LINKS ...]): a libFuzzer target, built only with clang.
function(amb_fuzzer name)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# amb_benchmark(NAME SOURCES ... [LINKS ...] [SMOKE_ARGS ...]): a benchmark program, linked with
# Platform/Benchmark. When tests are built it also becomes the test "<NAME>.smoke": the program
# run once with AMBREL_BENCH_SMOKE=1 (tiny input, one iteration; see Platform/Benchmark/Smoke.h),
# which fails when the benchmark no longer runs or its own check fails. Times are not judged.
function(amb_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;SMOKE_ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PlatformBenchmark)
  set_target_properties(${name} PROPERTIES AMB_BENCHMARK TRUE)
  if(AMBREL_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} ${ARG_SMOKE_ARGS})
    set_tests_properties(${name}.smoke PROPERTIES
      ENVIRONMENT "AMBREL_BENCH_SMOKE=1;QT_QPA_PLATFORM=offscreen" LABELS benchmark TIMEOUT 120)
  endif()
endfunction()

# Refuses a benchmark program that would escape the smoke run: every executable in a bench/
# folder or named *_bench must be declared with amb_benchmark().
function(amb_check_benchmarks directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND (target MATCHES "_bench$" OR directory MATCHES "/bench$"))
      get_target_property(declared ${target} AMB_BENCHMARK)
      if(NOT declared)
        message(FATAL_ERROR "${target} in ${directory} is a benchmark: declare it with amb_benchmark() so the "
                            "test run smoke-tests it")
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    amb_check_benchmarks(${subdirectory})
  endforeach()
endfunction()

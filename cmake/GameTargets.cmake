# game_library(<name> SOURCES ... DEPS ...): one static library per folder.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# game_test(<name> SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  # ResourceRoot.cpp: run straight from the build tree (a soak), a test finds the tree's resources too.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ResourceRoot.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GAME_RESOURCE_DIR="${GAME_RESOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GAME_RESOURCE_DIR=${GAME_RESOURCE_DIR}")
endfunction()

# game_benchmark(<name> SOURCES ... DEPS ...): a Google Benchmark executable, run once briefly by CTest
# so it keeps building and running.
function(game_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ResourceRoot.cpp
    ${PROJECT_SOURCE_DIR}/bench/support/QuietLog.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE GAME_RESOURCE_DIR="${GAME_RESOURCE_DIR}")
  if(TARGET assets)
    add_dependencies(${name} assets)  # built with the benchmark, so a run straight from the tree finds them
  endif()
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.001)
  # Quiet unless asked: the log's information lines stay off the figures.
  set_tests_properties(${name} PROPERTIES LABELS bench ENVIRONMENT "GAME_RESOURCE_DIR=${GAME_RESOURCE_DIR}"
    FAIL_REGULAR_EXPRESSION "\\[info\\]")
endfunction()

# game_screenshots(<name> SOURCES ... DEPS ... TARGET <x>_screenshots OUT <dir>): a screenshot program
# on the desktop window (linked with shot_harness; add game_shot_harness to DEPS for the whole game),
# built with the game's resources, and a target that runs it offscreen into <dir>. Call it only where
# platform_desktop exists. LAUNCHER <command...> runs it through that command (xvfb-run, say) instead of
# offscreen.
function(game_screenshots name)
  cmake_parse_arguments(ARG "" "TARGET;OUT;COMMENT" "SOURCES;DEPS;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} shot_harness platform_desktop)
  target_compile_definitions(${name} PRIVATE GAME_RESOURCE_DIR="${GAME_RESOURCE_DIR}")
  if(TARGET assets)
    add_dependencies(${name} assets)  # with model_textures and every other maker
  endif()
  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Writing ${name}'s pictures into ${ARG_OUT}")
  endif()
  if(ARG_LAUNCHER)
    set(run ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
  else()
    set(run ${name} --offscreen)
  endif()
  add_custom_target(${ARG_TARGET}
    COMMAND ${run} --out ${ARG_OUT}
    DEPENDS ${name}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
endfunction()

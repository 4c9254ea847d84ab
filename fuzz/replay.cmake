# The fuzz targets built by the ordinary compiler with a plain main (replay_main.cpp) in place of
# libFuzzer, and a test for each that replays its kept inputs: fuzz/regressions/<target>/ and
# fuzz/corpus/<target>/. A failing test names the input that broke the target.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
zerft_fuzz_targets(zerft_fuzz_target_names)

set(zerft_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
# A target's first input directory appearing configures the build again, so its test appears too.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${zerft_fuzz_dir}/regressions ${zerft_fuzz_dir}/corpus)
# The main, compiled once for every target.
add_library(zerft_replay_main OBJECT ${zerft_fuzz_dir}/replay_main.cpp)
foreach(target IN LISTS zerft_fuzz_target_names)
  add_executable(${target}_replay ${zerft_fuzz_dir}/${target}.cpp)
  target_link_libraries(${target}_replay PRIVATE zerft_replay_main zerft_core)
  set_target_properties(${target}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                    ${CMAKE_BINARY_DIR}/fuzz)
  foreach(kind IN ITEMS regressions corpus)
    if(IS_DIRECTORY ${zerft_fuzz_dir}/${kind}/${target})
      add_test(NAME replay.${target}.${kind}
               COMMAND ${target}_replay ${zerft_fuzz_dir}/${kind}/${target})
    endif()
  endforeach()
endforeach()

# Number reading is checked against the x87 path that the integer engine replaced.
target_link_libraries(fuzz_decimal_replay PRIVATE zerft_test_support)

# The replay's own tests, over a probe target that does with an input what the input says.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(zerft_replay_probe ${zerft_fuzz_dir}/replay_probe.cpp)
target_link_libraries(zerft_replay_probe PRIVATE zerft_replay_main)
add_executable(zerft_replay_tests ${zerft_fuzz_dir}/replay_test.cpp)
target_link_libraries(zerft_replay_tests PRIVATE GTest::gtest_main)
target_compile_definitions(zerft_replay_tests
                           PRIVATE ZERFT_REPLAY_PROBE="$<TARGET_FILE:zerft_replay_probe>")
add_dependencies(zerft_replay_tests zerft_replay_probe)
gtest_discover_tests(zerft_replay_tests DISCOVERY_MODE PRE_TEST)
set_target_properties(zerft_replay_probe zerft_replay_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                                       ${CMAKE_BINARY_DIR}/fuzz)

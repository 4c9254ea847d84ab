# GoogleTest for the tests: the system's package in a native build. A cross build has no
# GoogleTest built for its target, so it builds the sources that Debian's googletest package
# ships, with the cross compiler, as a part of this build.
set(ZERFT_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "The GoogleTest sources that a cross build compiles")
if(CMAKE_CROSSCOMPILING)
  if(NOT EXISTS ${ZERFT_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "A cross build compiles GoogleTest from ${ZERFT_GOOGLETEST_SOURCES}: "
                        "scripts/install-deps googletest")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZERFT_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its warnings are GoogleTest's to mend (g++ 12 finds a false -Wrestrict in it for aarch64).
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
else()
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "The tests need GoogleTest (Debian: libgtest-dev, or scripts/install-deps); "
                        "-DZERFT_TESTS=OFF builds without them")
  endif()
endif()
include(GoogleTest)

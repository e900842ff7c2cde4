# Test helpers shared by every subsystem folder.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Tests run headless: every test program starts through cmake/test-env.sh, which sets Qt's
# offscreen platform, a private runtime folder (mode 0700) for the per-user sockets and locks, and
# the sanitizer suppressions. (As the programs' launcher it serves both test discovery and runs.)
set(NC_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${NC_TEST_RUNTIME_DIR})
file(CHMOD ${NC_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(NC_SANITIZE)
    set(NC_TEST_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/cmake/lsan.supp)
else()
    set(NC_TEST_SUPPRESSIONS -)
endif()
set(NC_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/test-env.sh ${NC_TEST_RUNTIME_DIR} ${NC_TEST_SUPPRESSIONS})

# The test main, compiled once for every test program. With gcc it also holds the precompiled
# test framework header that the test programs' sources reuse (about a third of a test file's
# compile); clang's precompiled headers name the folder they were made in, so a clang build
# compiles the header in each file.
add_library(nc_test_main OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
target_link_libraries(nc_test_main PUBLIC GTest::gtest GTest::gmock)
target_compile_options(nc_test_main PRIVATE -O0)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(NC_TEST_PCH ON)
    target_precompile_headers(nc_test_main PRIVATE <gtest/gtest.h>)
endif()

# nc_add_test(<name> SOURCES <files...> LIBS <targets...> [DATA <fixtures folder>] [NO_PCH])
# Builds one GoogleTest program and registers its cases with CTest. At run time the program finds
# its fixtures with TestDataPath() (its own folder's tests/data unless DATA names another) and the
# built program folder with TestProgramPath(), both in cmake/TestPaths.h. Only the test main knows
# the absolute paths, so the other files compile the same in every clone. NO_PCH is for a program
# whose sources compile with other code-generation options than the test main (Qt's -fPIC).
function(nc_add_test name)
    cmake_parse_arguments(ARG "NO_PCH" "DATA" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_DATA)
        set(ARG_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestPaths.cpp)
    if(NC_TEST_PCH AND NOT ARG_NO_PCH)
        target_precompile_headers(${name} REUSE_FROM nc_test_main)
    endif()
    # The test programs' own code is compiled without optimisation: it is two thirds of the
    # build, and optimising it takes longer than the code it makes saves when the tests run (the
    # libraries under test keep the build's optimisation).
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE nc_test_main ${ARG_LIBS} GTest::gtest GTest::gmock)
    nc_path_definitions(${name} NC_TEST_DATA_DIR=${ARG_DATA} NC_PROGRAM_DIR=${NC_PROGRAM_DIR})
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${NC_TEST_LAUNCHER}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()

# nc_add_bench(<name> SOURCES <files...> LIBS <targets...>)
# A benchmark program finds the built program folder with TestProgramPath() (cmake/TestPaths.h),
# as the tests do.
function(nc_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestPaths.cpp)
    nc_path_definitions(${name} NC_TEST_DATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}
        NC_PROGRAM_DIR=${NC_PROGRAM_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY NC_BENCHMARKS ${name})
endfunction()

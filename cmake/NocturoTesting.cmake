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

# nc_add_test(<name> SOURCES <files...> LIBS <targets...> [DATA <fixtures folder>])
# Builds one GoogleTest program and registers its cases with CTest. At run time the program finds
# its fixtures with TestDataPath() (its own folder's tests/data unless DATA names another) and the
# built program folder with TestProgramPath(), both in cmake/TestPaths.h. Only the test main knows
# the absolute paths, so the other files compile the same in every clone.
function(nc_add_test name)
    cmake_parse_arguments(ARG "" "DATA" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_DATA)
        set(ARG_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp
        ${CMAKE_SOURCE_DIR}/cmake/TestPaths.cpp)
    # The test programs' own code is compiled without optimisation: it is two thirds of the
    # build, and optimising it takes longer than the code it makes saves when the tests run (the
    # libraries under test keep the build's optimisation).
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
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

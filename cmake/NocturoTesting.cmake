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

# nc_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest program and registers its cases with CTest. The test's working
# directory is its own source folder's tests/ so fixtures are found as tests/data/... relative
# paths via NC_TEST_DATA_DIR.
function(nc_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        NC_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        NC_PROGRAM_DIR="${NC_PROGRAM_DIR}")
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${NC_TEST_LAUNCHER}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()

# nc_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(nc_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY NC_BENCHMARKS ${name})
endfunction()

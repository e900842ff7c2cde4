# Precompiled standard headers. Parsing the standard library is most of a typical file's compile,
# so with gcc every library and program compiles against one precompiled set of the headers the
# tree uses most (the test programs get the same set with the test framework, cmake/
# NocturoTesting.cmake). A target whose code-generation options differ from the tree's (Qt's
# -fPIC) or that has precompiled headers of its own sets NC_NO_STD_PCH and compiles without.
# clang's precompiled headers name the folder they were made in, which the compiler cache cannot
# share between clones, so a clang build compiles the headers in each file.
set(NC_STD_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory> <mutex> <numbers>
    <optional> <set> <sstream> <string> <string_view> <utility> <vector>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(NC_STD_PCH ON)
    add_library(nc_std_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/StdPch.cpp)
    target_precompile_headers(nc_std_pch PRIVATE ${NC_STD_PCH_HEADERS})
endif()

# nc_collect_targets(<out> <folder>): the targets defined in <folder> and below.
function(nc_collect_targets out folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        nc_collect_targets(more ${subfolder})
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# nc_use_std_pch(): called once every folder is added; gives each compiled target of the tree
# that has no precompiled headers of its own the shared standard set.
function(nc_use_std_pch)
    if(NOT NC_STD_PCH)
        return()
    endif()
    nc_collect_targets(targets ${CMAKE_SOURCE_DIR})
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR target STREQUAL "nc_std_pch")
            continue()
        endif()
        get_target_property(skip ${target} NC_NO_STD_PCH)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        if(skip OR own OR reused)
            continue()
        endif()
        target_precompile_headers(${target} REUSE_FROM nc_std_pch)
    endforeach()
endfunction()

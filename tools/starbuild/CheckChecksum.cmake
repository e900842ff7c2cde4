# Compares the SHA-256 of the built bright-star file with the one data/README.md records.
# -DFILE=... -DREADME=...
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "${FILE} is missing: build the bright-star file (target nc_star_file)")
endif()
file(SHA256 "${FILE}" actual)
file(STRINGS "${README}" lines REGEX "SHA-256 of Stars.ncd: [0-9a-f]+")
string(REGEX MATCH ": ([0-9a-f]+)" found "${lines}")
set(expected "${CMAKE_MATCH_1}")
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "Stars.ncd has SHA-256 ${actual}; data/README.md records '${expected}'")
endif()

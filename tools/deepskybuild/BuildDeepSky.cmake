# Runs at build time: checks the npm d3-celestial tarball against its SHA-512, unpacks its three
# deep-sky files and runs nc-build-deep-sky. A wrong checksum or a failed build stops the build and
# keeps the old catalogue.
# -DBUILDER=... -DRESOURCES=... -DTARBALL=... -DOPENNGC=... -DWORK=... -DOUTPUT=...
set(expected_sha512
    "714471225d04f851969d88fa8130edf344a3ba233d96495c1b2923fec915cbb8250e0e678ff4314d4a0f3c0ad4f9ba4443ed5f2f2e618bddb43af27f4e096247")
file(SHA512 "${TARBALL}" actual_sha512)
if(NOT actual_sha512 STREQUAL expected_sha512)
    message(FATAL_ERROR "${TARBALL} has SHA-512 ${actual_sha512}, expected ${expected_sha512}; "
        "the deep-sky catalogue is not rebuilt")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf "${TARBALL}" package/data/dsos.14.json
        package/data/dsonames.json package/data/messier.json package/LICENSE
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "${TARBALL} could not be unpacked")
endif()
execute_process(COMMAND "${BUILDER}" "${RESOURCES}" "${WORK}/package/data/dsos.14.json"
        "${WORK}/package/data/dsonames.json" "${WORK}/package/data/messier.json" "${OPENNGC}" "${WORK}"
        "${OUTPUT}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "nc-build-deep-sky failed; the old deep-sky catalogue is kept")
endif()

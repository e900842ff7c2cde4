# Checks the converter's two outputs against the SHA-256 of the known conversion of npm
# astronomia 4.2.0 (index 648 bytes, term file 757,848 bytes).
foreach(pair "INDEX;c81d22245ce55089250391424a049c0321a548d38fd12c4e9134d62417696ff1"
             "TERMS;6620e8a9fca34f6d1202496e68e33289f9a0ce67ca8ce5b4d8e6bd240d7b8675")
    list(GET pair 0 name)
    list(GET pair 1 expected)
    if(NOT EXISTS "${${name}}")
        message(FATAL_ERROR "${${name}} is missing: run scripts/setup-deps and build")
    endif()
    file(SHA256 "${${name}}" actual)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${${name}}: SHA-256 ${actual}, expected ${expected}")
    endif()
endforeach()

// The file that cmake/NocturoPch.cmake compiles the shared precompiled standard headers with.

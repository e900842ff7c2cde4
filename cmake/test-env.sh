#!/bin/sh
# Runs one test program headless: Qt's offscreen platform, a private runtime folder (mode 0700)
# for the per-user sockets and locks, and the sanitizer suppressions when asked for.
# Usage: test-env.sh <runtime folder> <suppressions file or -> <program> [arguments...]
runtime=$1
suppressions=$2
shift 2
mkdir -p "$runtime" && chmod 700 "$runtime"
export QT_QPA_PLATFORM="${NC_TEST_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$runtime"
if [ "$suppressions" != "-" ]; then
    # No reading of dynamic thread-local blocks through the runtime's __tls_get_addr hook: up to
    # LLVM 16 it now and then takes a block that malloc placed 16 bytes past a page for an old
    # glibc header, reads a false range from the two words before it, and brings the leak check's
    # tracer down at exit ("Tracer caught signal 11") after every case has passed.
    export LSAN_OPTIONS="suppressions=$suppressions:intercept_tls_get_addr=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    # The leak check stops every thread of the process at its exit; Mesa's rasterizer threads,
    # ending at that moment, now and then bring its tracer down ("LeakSanitizer has encountered a
    # fatal error") on a loaded machine. The sanitized tests rasterize on their own thread.
    export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
fi
exec "$@"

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
    export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    # The leak check stops every thread of the process at its exit; Mesa's rasterizer threads,
    # ending at that moment, now and then bring its tracer down ("LeakSanitizer has encountered a
    # fatal error") on a loaded machine. The sanitized tests rasterize on their own thread.
    export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
    # Under CTest the leak check's tracer itself crashes now and then at the exit of the scene
    # capture, scene export and sky-window drop suites ("Tracer caught signal 11"; every case passes, and run by hand the check is
    # clean): they run without the leak check until that is understood.
    case "$*" in
    *--gtest_filter=SceneCaptureTest.* | *--gtest_filter=SceneExportTest.* | *--gtest_filter=SkyDropperTest.*)
        export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
    esac
fi
exec "$@"

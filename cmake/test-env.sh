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
fi
exec "$@"

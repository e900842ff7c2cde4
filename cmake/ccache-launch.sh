#!/bin/sh
# The compiler cache's launcher: ccache-launch.sh <checkout> <ccache> <compiler> <arguments...>
#
# Paths under the checkout are hashed relative to it and the build folder is left out of the hash,
# so a fresh clone elsewhere on the machine hits what an earlier clone compiled. gcc's precompiled
# headers name the folder they were made in, so their bytes differ from clone to clone and every
# file compiled against one would miss. They are therefore made without the cache, and beside each
# goes a checksum of what it was made from (its command with the checkout's path taken out, and
# the names and contents of the headers it read), which the cache hashes in place of the
# header's bytes.
set -u
base=$1
ccache=$2
shift 2
export CCACHE_BASEDIR="$base" CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=true \
    CCACHE_SLOPPINESS=include_file_ctime,include_file_mtime,pch_defines,time_macros

output=
depfile=
previous=
for argument in "$@"; do
    case $previous in
    -o) output=$argument ;;
    -MF) depfile=$argument ;;
    esac
    previous=$argument
done

case $output in
*.gch) ;;
*) exec "$ccache" "$@" ;;
esac

# A checksum that outlived its header would let files hit for a header they were not compiled
# against: it goes before the header is made, and comes back only when the header is whole.
rm -f "$output.sum"
"$@" || exit $?
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0

without_base() { sed "s|$base|.|g"; }
{
    printf '%s\n' "$*" | without_base
    sed -e 's/\\$//' -e '1s/^[^:]*://' "$depfile" | tr ' ' '\n' | sed '/^$/d' | sort -u |
        while read -r header; do
            printf '%s\n' "$header" | without_base
            without_base < "$header"
        done
} | sha256sum | cut -d ' ' -f 1 > "$output.sum.new" && mv "$output.sum.new" "$output.sum"
exit 0

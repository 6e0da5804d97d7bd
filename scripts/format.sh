#!/usr/bin/env bash
# Formats every C and C++ source of the tree after .clang-format, with Debian's clang-format 14.
#   scripts/format.sh           reformats the files in place
#   scripts/format.sh --check   names the files that differ from the format; exit 1 when one does
#   scripts/format.sh --check --unless-pending
#                               the same, as the test run calls it: skipped (exit 77) while the
#                               file .format-pending at the root says that the tree has not been
#                               formatted yet, or when KV_FORMAT_CHECK=0; KV_FORMAT_CHECK=1
#                               checks even then
# The files are those git knows (or, outside a git tree, every .c, .cpp and .h file but the
# build folders and the third-party libraries of .deps).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
check=0 unless_pending=0
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    --unless-pending) unless_pending=1 ;;
    *) echo "usage: scripts/format.sh [--check [--unless-pending]]" >&2; exit 2 ;;
  esac
done

cd "$here"
if [ "$unless_pending" -eq 1 ] && [ "${KV_FORMAT_CHECK:-}" != 1 ]; then
  if [ "${KV_FORMAT_CHECK:-}" = 0 ] || [ -e .format-pending ]; then
    echo "format check skipped: ${KV_FORMAT_CHECK:+KV_FORMAT_CHECK=0}${KV_FORMAT_CHECK:-.format-pending says the tree is not formatted yet}"
    exit 77
  fi
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -name .deps -o -name .git -o -name 'build*' \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$format" -i
  exit 0
fi

differ=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" {} | sort)
if [ -n "$differ" ]; then
  echo "$(wc -l <<<"$differ") of ${#files[@]} files differ from the format (scripts/format.sh formats them):"
  echo "$differ"
  exit 1
fi
echo "${#files[@]} files in the format"

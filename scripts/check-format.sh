#!/usr/bin/env bash
# Checks that the C++ lines a commit changes are formatted as the top-level .clang-format says.
# Only the changed lines are looked at, never whole files: many files were written before the
# format was set, and reformatting them would touch every branch's merges. The commit is HEAD,
# compared with its first parent, or with where it left QDN_FORMAT_BASE when that names a
# commit or branch (QDN_FORMAT_BASE=origin/main checks a whole branch). A commit without a
# parent to compare with (the first commit, a shallow clone of depth 1) is passed with a
# notice. Changes not yet committed are not looked at: `git clang-format-14 --diff` shows them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

if ! git rev-parse --verify --quiet HEAD >/dev/null; then
  echo "format check skipped: not a git checkout with a commit"
  exit 0
fi
base=${QDN_FORMAT_BASE:-HEAD^}
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "format check skipped: no $base to compare HEAD with (a first commit or a shallow clone)"
  exit 0
fi
if ! fork=$(git merge-base "$base" HEAD); then
  echo "format check skipped: $base and HEAD share no history here (a shallow clone)"
  exit 0
fi

formatter=$(command -v git-clang-format-14 || command -v git-clang-format || true)
binary=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ] || [ -z "$binary" ]; then
  echo "format check: git-clang-format and clang-format are needed (package clang-format-14)" >&2
  exit 1
fi

# With two commits git-clang-format formats the second's changed lines and prints the
# difference; it exits 0 either way, so the diff itself is the verdict.
output=$("$formatter" --binary "$binary" --extensions c,h,cc,hh,cpp,hpp --diff "$fork" HEAD)
if grep -q '^diff --git' <<<"$output"; then
  echo "format check failed: lines changed since $(git rev-parse --short "$fork") are not" \
    "formatted as .clang-format says. The formatted lines:" >&2
  printf '%s\n' "$output" >&2
  echo "To mend them: git clang-format-14 $(git rev-parse --short "$fork"), then commit." >&2
  exit 1
fi
echo "format check passed: the lines changed since $(git rev-parse --short "$fork") are formatted"

#!/usr/bin/env bash
# The README's list of packages, in its "Build and run every test" section,
# is the set that scripts/setup.sh installs: no more, no fewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
installed=$(bash "$root/scripts/setup.sh" --list | sort)
# The section's sentence "... these Debian packages: `a`, `b` ... and `z` (...".
listed=$(sed -n '/^## Build and run every test$/,/^## /p' "$root/README.md" | tr '\n' ' ' |
  sed -n 's/.*these Debian packages: \([^(]*\)(.*/\1/p' | grep -o '`[^`]*`' | tr -d '`' | sort)
if [ -z "$listed" ]; then
  echo "FAIL: README.md's \"Build and run every test\" lists no packages" >&2
  exit 1
fi
if [ "$installed" != "$listed" ]; then
  echo "FAIL: README.md lists other packages than scripts/setup.sh installs:" >&2
  diff <(echo "$listed") <(echo "$installed") | sed -n 's/^< /  only in README.md: /p; s/^> /  only in setup.sh: /p' >&2
  exit 1
fi
echo "README.md and scripts/setup.sh list the same $(wc -l <<<"$installed") packages"

#!/usr/bin/env bash
# Builds the Debian package: a Release build of the program in build-package/
# and CPack's .deb of what `cmake --install` puts under /usr (the program,
# desktop entry, icons, AppStream metainfo, man page). Prints the package's path.
#   scripts/package.sh
# Install it with `sudo apt install ./build-package/pocketbook_*.deb`; the
# installed program keeps its book in ~/.local/share/pocketbook/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
pb_install_deps

# Only the program and the man page are built: the package holds nothing else,
# so CPack's install step must not build the tests first.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_WERROR=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package --target pocketbook man_page
(cd build-package && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build-package/pocketbook_*.deb

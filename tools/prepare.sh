# Sourced by ./run and ./test, from the root of the project: installs what is missing, and builds.

# install_packages SECTION...: the sections of tools/packages.txt.
install_packages() {
    local section package missing=()
    for section in "$@"; do
        for package in $(awk -v wanted="[$section]" '/^\[/ { on = $1 == wanted; next } on && !/^#/' tools/packages.txt); do
            [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
        done
    done
    # Node.js often comes from elsewhere, and then conflicts with Debian's.
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    [ ${#missing[@]} -gt 0 ] || return 0

    local sudo=()
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [OPTION...] [-- TARGET...]
build() {
    local preset=$1 options=() log
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    log=$(cmake --preset "$preset" "${options[@]}") || { echo "$log"; return 1; }
    cmake --build --preset "$preset" -- "${@:2}"
}

# Sourced by tour.sh and test.sh, which name what they need: installs the Debian packages of the
# list that are not installed, with apt-get (through sudo when not root). A machine that has them
# all runs no apt-get at all, so neither command needs the network or root a second time.

# What every build needs: compiler, build tool, nm for the stand-in's generated defaults and the
# stand-ins' JSON library.
baupakete=(cmake g++ make binutils nlohmann-json3-dev)

installiere_fehlende() {
  local paket fehlend=()
  for paket in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$paket" 2>/dev/null)" = "install ok installed" ] || fehlend+=("$paket")
  done
  ((${#fehlend[@]})) || return 0
  local als_root=()
  [ "$(id -u)" -eq 0 ] || als_root=(sudo)
  echo "Installing the missing Debian packages: ${fehlend[*]}"
  "${als_root[@]}" apt-get update
  # Through env, as sudo drops the caller's environment.
  "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${fehlend[@]}"
}

#!/usr/bin/env bash
# shellcheck disable=SC2317 # the scene_ functions are called as scene_"$1"
# The ways the real program ends besides its own quit. Each must end it within a few seconds, and a program still
# running after them fails the test (and is killed): SIGINT or SIGTERM in each scene (status 0, as a closed window),
# the window killed by the window system and the X server stopped under it (status 255 and one line), and no display
# to open a window on (status 255 and the reason).
# Usage (inside an X session, from run.sh): tools/windowtest/ends.sh PROGRAM LOG_PREFIX
set -uo pipefail

program="$1"
log="$2"
# shellcheck source=tools/windowtest/screen.sh
source "$(dirname "$0")/screen.sh"

out="$log.ends.out"
shot="$log.ends.png"
fail=0
# What the program wrote besides the line naming its way of presenting.
said() { grep -v 'stage.SdlDriver.openWindow: presenting' "$out"; }
# ends WHAT STATUS [PATTERN [one]]: the program ended within 5 s with the status, what it said matches the extended
# regular expression and, with "one", is one line.
ends() {
    local what=$1 expected=$2 pattern=${3:-} lines=${4:-}
    if ! await_end 5; then
        echo "windowtest: $what: the program was still running after 5 s" >&2
    elif [[ $status -ne $expected ]]; then
        echo "windowtest: $what: status $status, expected $expected" >&2
    elif [[ -n "$pattern" ]] && ! said | grep -Eq "$pattern"; then
        echo "windowtest: $what: nothing on stderr matches \"$pattern\"" >&2
    elif [[ "$lines" == one && $(said | wc -l) -ne 1 ]]; then
        echo "windowtest: $what: more than one line on stderr" >&2
    else
        echo "windowtest: $what: ended with status $status"
        return 0
    fi
    fail=1
    cat "$out" >&2
    return 1
}
# start SCENE: the program running on $DISPLAY, shown in the scene; fails the case otherwise.
start() {
    # A shell starts background jobs ignoring SIGINT, which the program then keeps ignoring.
    launch env --default-signal=INT "$program"
    find_window
    if [[ -z "$win" ]]; then
        echo "windowtest: the game's window did not appear" >&2
    elif scene_"$1"; then
        return 0
    else
        echo "windowtest: the program did not reach its $1" >&2
    fi
    fail=1
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$out" >&2
    return 1
}
scene_splash() { await 10 splash; }
scene_menu() {
    # The pointer selects the item under it: keep it off the menu.
    xdotool mousemove --window "$win" 700 550
    await 10 menu
}
scene_game() {
    scene_menu || return 1
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    xdotool key Return
    await 10 hud
}
scene_console() {
    scene_game || return 1
    xdotool key grave
    await 5 console
}

for step in "INT splash" "TERM game" "INT console"; do
    read -r signal scene <<<"$step"
    if start "$scene"; then
        kill -"$signal" "$pid"
        ends "SIG$signal in the $scene" 0
    fi
done

if start menu; then
    xdotool windowkill "$win"
    ends "the window killed by the window system" 255 '^Error: lost the connection to the display' one
fi

# A server of its own, to be stopped under the program.
exec 3>"$log.displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$log.xvfb" 2>&1 &
server=$!
exec 3>&-
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do
    [[ -s "$log.displayfd" ]] && break
    sleep 0.1
done
number=$(head -n 1 "$log.displayfd")
if [[ -z "$number" ]]; then
    echo "windowtest: a second X server did not start" >&2
    cat "$log.xvfb" >&2
    fail=1
else
    if DISPLAY=":$number" start splash; then
        kill "$server"
        ends "the X server stopped" 255 '^Error: lost the connection to the display' one
    fi
    wait "$server" 2>/dev/null
    launch env DISPLAY=":$number" "$program"
    ends "a display that names no server" 255 "^Error: Cannot open a window: .*DISPLAY=:$number"
fi

launch env -u DISPLAY -u WAYLAND_DISPLAY "$program"
ends "no display" 255 '^Error: Cannot open a window: .*DISPLAY is not set'

exit $fail

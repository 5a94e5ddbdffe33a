#!/usr/bin/env bash
# The real program in the real window, played from outside: the splash, the main menu (its text where the frame's
# character cells land in the 800 x 600 window), Down and Up, Enter into the game and its heads-up display, the
# console over it with "about" and its answer, and "quit" ending the program with status 0.
# Usage (inside an X session, from run.sh): tools/windowtest/play.sh PROGRAM ARTIFACT_DIR LOG_PREFIX
set -uo pipefail

program="$1"
artifacts="$2"
log="$3"
# shellcheck source=tools/windowtest/screen.sh
source "$(dirname "$0")/screen.sh"

out="$log.play"
shot="$log.shot.png"
launch "$program"
fail=0
finish() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$out"
    exit 1
}
expect() {
    local what=$1
    shift
    if ! "$@"; then
        echo "windowtest: $what" >&2
        fail=1
    fi
}
find_window
if [[ -z "$win" ]]; then
    echo "windowtest: the game's window did not appear" >&2
    finish
fi

# The pointer selects the item under it: keep it off the menu.
xdotool mousemove --window "$win" 700 550
if ! await 10 splash; then
    echo "windowtest: no splash (its palette bands at the top)" >&2
    finish
fi
if ! await 10 menu; then
    echo "windowtest: no main menu text at rows 20 and 21 from column 10" >&2
    finish
fi
expect "the marker is not on the first item" marker_on 20
expect "text outside the menu" is_blank 5 20
expect "text above the menu" is_blank 12 19
expect "text below the menu" is_blank 12 22
expect "the letterbox left of the frame is not the background" [ "$(convert "$shot" -format '%[hex:u.p{80,300}]' info: | cut -c1-6)" == "$BG" ]
cp "$shot" "$artifacts/menu.png"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key Down
expect "Down did not move the marker to the second item" await 5 marker_on 21
xdotool key Up
expect "Up did not move the marker back" await 5 marker_on 20
xdotool key Return
if ! await 10 hud; then
    echo "windowtest: Enter on the first item did not show the game's heads-up display" >&2
    cp "$shot" "$artifacts/game.png"
    finish
fi
cp "$shot" "$artifacts/game.png"

xdotool key grave
expect "the backquote did not open the console" await 5 console
xdotool type --delay 20 about
xdotool key Return
expect "about did not print its eight lines above the prompt" await 5 about
cp "$shot" "$artifacts/console.png"

xdotool type --delay 20 quit
xdotool key Return
await_end 10
if [[ $status -ne 0 ]]; then
    echo "windowtest: quit ended the program with status $status, expected 0" >&2
    finish
fi
cat "$out"
[[ $fail -eq 0 ]] && echo "windowtest: played menu, game and console; quit gave status 0"
exit $fail

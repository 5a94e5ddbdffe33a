#!/usr/bin/env bash
# The real program in the real window, played from outside: the splash, the main menu (its text where the frame's
# character cells land in the 800 x 600 window), Down and Up, Enter into the game and its heads-up display, the
# console over it with "about" and its answer, and "quit" ending the program with status 0.
# Usage (inside an X session, from run.sh): tools/windowtest/play.sh PROGRAM ARTIFACT_DIR LOG_PREFIX
set -uo pipefail

program="$1"
artifacts="$2"
log="$3"
BG=1A1C2C
TEXT=F4F4F4 # the brightest palette colour: the menu's font and the built-in font
SCORE=FFCD75

"$program" >"$log.play" 2>&1 &
pid=$!
fail=0
finish() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log.play"
    exit 1
}
win=$(timeout 10 xdotool search --sync --name '^Orvane$' | head -n 1)
if [[ -z "$win" ]]; then
    echo "windowtest: the game's window did not appear" >&2
    finish
fi
shot="$log.shot.png"
grab() { import -window "$win" "$shot" 2>/dev/null; }
# The colours of the frame's character cell (col, row), 8 x 8 frame pixels = 15 x 15 window pixels at the fit of
# 1.875 centred at x 160, upper case, sorted, space separated.
colours() {
    convert "$shot" -crop "15x15+$((160 + 15 * $1))+$((15 * $2))" +repage -unique-colors txt:- 2>/dev/null |
        tail -n +2 | awk '{ print toupper(substr($3, 2, 6)) }' | sort | tr '\n' ' '
}
# Whether a cell shows text: the background and the text colour, nothing else.
is_text() { [[ "$(colours "$1" "$2")" == "$(printf '%s\n' "$BG" "$TEXT" | sort | tr '\n' ' ')" ]]; }
is_blank() { [[ "$(colours "$1" "$2")" == "$BG " ]]; }
# Grabs the window until the condition holds, for up to $1 seconds.
await() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        grab && "$@" && return 0
        sleep 0.05
    done
    return 1
}
expect() {
    local what=$1
    shift
    if ! "$@"; then
        echo "windowtest: $what" >&2
        fail=1
    fi
}
text_cells() { # row first_col last_col
    local c
    for ((c = $2; c <= $3; c++)); do is_text "$c" "$1" || return 1; done
}
splash() { [[ $(colours 0 0 | wc -w) -gt 3 ]]; }
menu() { is_text 10 20 && is_blank 11 20 && text_cells 20 12 16 && is_blank 17 20 && text_cells 20 18 21 && text_cells 21 12 16; }
marker_on() { is_text 10 "$1" && is_blank 10 "$((41 - $1))"; }
hud() { [[ "$(colours 4 1)" == *"$SCORE"* ]] && ! is_blank 0 0 && ! is_blank 8 1 && is_blank 12 1 && ! is_blank 16 20; }
console() { is_text 0 39 && is_blank 0 0 && is_blank 4 1 && is_blank 16 20; }
about() { text_cells 31 0 7 && is_blank 8 31 && text_cells 34 1 6 && text_cells 36 1 7 && text_cells 38 1 2; }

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
status=124
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        break
    fi
    sleep 0.1
done
if [[ $status -ne 0 ]]; then
    echo "windowtest: quit ended the program with status $status, expected 0" >&2
    finish
fi
cat "$log.play"
[[ $fail -eq 0 ]] && echo "windowtest: played menu, game and console; quit gave status 0"
exit $fail

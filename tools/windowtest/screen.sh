# shellcheck shell=bash disable=SC2034,SC2154 # out and shot are set, pid, status and win read, by the scripts that source this
# What the window test reads off the real program's window, and how it starts and awaits the program; sourced by
# play.sh and ends.sh. The program's screen: 256 x 320 frame pixels shown at 1.875 from x 160 in 800 x 600.
BG=1A1C2C
TEXT=F4F4F4 # the brightest palette colour: the menu's font and the built-in font
SCORE=FFCD75

# Starts "$@" in the background with its stdout and stderr in the file $out; sets pid.
launch() {
    "$@" >"$out" 2>&1 &
    pid=$!
}
# Waits for the game's window; sets win, empty when it did not appear.
find_window() {
    win=$(timeout 10 xdotool search --sync --name '^Orvane$' 2>/dev/null | head -n 1)
}
# Waits up to $1 seconds for the program to end; sets status (124 when it is still running, and then kills it).
await_end() {
    local tenths=$(($1 * 10))
    status=124
    for ((i = 0; i < tenths; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            return 0
        fi
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
}

grab() { import -window "$win" "$shot" 2>/dev/null; }
# The colours of the frame's character cell (col, row), 8 x 8 frame pixels = 15 x 15 window pixels, upper case,
# sorted, space separated.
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

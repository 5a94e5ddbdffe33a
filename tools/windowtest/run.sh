#!/usr/bin/env bash
# Runs the game's window for real under Xvfb: the picture (read back in-process, and from outside with ImageMagick's
# import) and a key and a click sent with xdotool must reach the engine, and a window killed under the driver must end
# its process; then the real program is played from the splash through the main menu and the game to the console,
# whose "quit" must end it with status 0, and ended every other way it can end (signals, its window killed, the X
# server stopped, no display), each within a few seconds (ends.sh).
# Usage: tools/windowtest/run.sh [BUILD_DIR]   (default: build; needs its qub_tests and orvane)
# The screenshots of the menu, the game and the console are kept in BUILD_DIR/windowtest/.
# Exits 0 when everything holds, 0 with "skipped: ..." only when no X server can be started, non-zero otherwise.
set -uo pipefail

if [[ "${1:-}" == "--inner" ]]; then
    tests="$2"
    log="$3"
    export SDL_AUDIODRIVER=dummy
    # In a sanitizer build: the X, D-Bus and input-method libraries SDL loads keep global allocations until exit.
    # They are not ours; our own leaks are checked by the headless tests.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY

    # A time limit, so that a window that hangs fails the test instead of holding it up.
    timeout 120 "$tests" --gtest_filter='RealWindowTest.PresentsTheFrameInHardBlocksOnTheLetterbox:RealWindowTest.EveryWayOfPresentingShowsTheSameFrame:RealWindowTest.AWindowKilledByTheWindowSystemEndsTheProcessWithOneLine' >"$log.present" 2>&1
    status=$?
    cat "$log.present"
    if [[ $status -ne 0 ]] || grep -q '\[  SKIPPED \]' "$log.present"; then
        echo "windowtest: the picture test did not pass" >&2
        exit 1
    fi

    QUB_WINDOW_TEST_INPUT=1 timeout 120 "$tests" --gtest_filter='RealWindowTest.KeyAndClickReachTheEngine' >"$log.input" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        grep -q 'window test: ready for input' "$log.input" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    win=$(timeout 10 xdotool search --sync --name 'QUB window test' | head -n 1)
    if [[ -z "$win" ]]; then
        echo "windowtest: the window did not appear" >&2
        kill "$pid" 2>/dev/null
        wait "$pid"
        cat "$log.input"
        exit 1
    fi
    sleep 0.5
    fail=0
    # The window as the X server shows it: letterbox in the background colour, single-pixel stripes in hard blocks.
    if import -window "$win" "$log.png" 2>/dev/null; then
        check() {
            local got
            got=$(convert "$log.png" -format "%[hex:u.p{$1,$2}]" info: 2>/dev/null | cut -c1-6)
            if [[ "${got^^}" != "$3" ]]; then
                echo "windowtest: pixel ($1, $2) is $got, expected $3" >&2
                fail=1
            fi
        }
        check 80 300 1A1C2C
        check 799 599 1A1C2C
        check 160 0 FF0000
        check 162 0 00FF00
        check 639 599 FF0000
        check 400 301 "$( (( ((400 - 160) * 8 / 15 + 301 * 8 / 15) % 2 == 0 )) && echo FF0000 || echo 00FF00)"
    else
        echo "windowtest: could not read the window back with import" >&2
        fail=1
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    xdotool mousemove --window "$win" 640 300
    sleep 0.2
    xdotool key grave
    xdotool click 1
    wait "$pid"
    status=$?
    cat "$log.input"
    if [[ $status -ne 0 ]] || grep -q '\[  SKIPPED \]' "$log.input"; then
        echo "windowtest: the input test did not pass" >&2
        exit 1
    fi
    [[ $fail -eq 0 ]] || exit $fail
    "$(dirname "$0")/play.sh" "$4" "$5" "$log" || exit 1
    "$(dirname "$0")/ends.sh" "$4" "$log"
    exit $?
fi

build="${1:-build}"
tests="$build/qub_tests"
program="$build/orvane"
for binary in "$tests" "$program"; do
    if [[ ! -x "$binary" ]]; then
        echo "windowtest: $binary is not built" >&2
        exit 1
    fi
done
artifacts="$build/windowtest"
mkdir -p "$artifacts"
for tool in xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "windowtest: $tool is missing (packages xdotool, imagemagick)" >&2
        exit 1
    fi
done
if ! command -v xvfb-run >/dev/null || ! xvfb-run -a -s "-screen 0 1024x768x24" true >/dev/null 2>&1; then
    echo "skipped: no X server can be started (xvfb-run / Xvfb)"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inner "$(realpath "$tests")" "$work/log" "$(realpath "$program")" \
    "$(realpath "$artifacts")"
status=$?
if [[ $status -eq 0 ]]; then
    echo "windowtest: passed"
else
    echo "windowtest: FAILED" >&2
fi
exit $status

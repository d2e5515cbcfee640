# Sourced by the whole-program tests. start_xvfb SCREEN starts Xvfb with that screen (for example
# 1280x1024x24) on a display number it picks itself once it listens, so X servers started at the
# same moment by other tests never share a display; sets scherm and pid_x. Needs $werk; returns 1
# when Xvfb cannot start (its log is $werk/xvfb.log).
start_xvfb() {
    rm -f "$werk/xvfb.nummer"
    Xvfb -displayfd 9 -screen 0 "$1" -nolisten tcp 9>"$werk/xvfb.nummer" >"$werk/xvfb.log" 2>&1 &
    pid_x=$!
    for _ in $(seq 100); do
        [ -s "$werk/xvfb.nummer" ] && break
        kill -0 "$pid_x" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -s "$werk/xvfb.nummer" ] || return 1
    scherm=":$(head -n1 "$werk/xvfb.nummer")"
}

# start_openbox starts openbox on $DISPLAY and waits until it manages the screen; sets pid_wm.
# Returns 1 when it does not come up (its log is $werk/openbox.log).
start_openbox() {
    openbox --sm-disable >"$werk/openbox.log" 2>&1 &
    pid_wm=$!
    for _ in $(seq 150); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# Sourced by the real-sound tests. start_pulse starts a private PulseAudio server with one null sink
# (nullsink, 44.1 kHz), so sound really streams and nothing is heard, and waits for its socket.
# Needs $werk and XDG_RUNTIME_DIR (mode 700); the log is $werk/pulse.log. Returns 1 when the server
# cannot start or opens no socket. pulse_skip says so and ends the test as skipped.
start_pulse() {
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --log-target="file:$werk/pulse.log" \
        -L "module-null-sink sink_name=nullsink rate=44100" -L module-native-protocol-unix \
        -L module-always-sink || return 1
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && return 0
        sleep 0.1
    done
    return 1
}
pulse_skip() {
    echo "SKIP: PulseAudio could not start:"
    tail -5 "$werk/pulse.log" 2>/dev/null
    exit 77
}

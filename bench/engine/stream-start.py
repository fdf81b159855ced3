#!/usr/bin/env python3
"""Internet radio from a loopback station: how soon the player is heard, and
how long its window ever takes to answer a window manager's ping, while the
station plays and while it stalls.

    xvfb-run -a bench/engine/stream-start.py [BUILD_DIR] [--runs N]

For each run a station on 127.0.0.1 sends an MP3 stream with ICY titles (a
64 KB burst, then real time, as Icecast does); the player starts with its
address under bench/startup_watch (which pings the window from its map on),
and a PulseAudio null sink's monitor is read for the first sound. In the
"stalls" runs the station stops sending after 3 s and keeps the connection
open, so the player waits, gives up and tries again while it is pinged.
Prints per run: the window's map and the first sound (both counted from the
start of the program) and the longest wait for a ping's answer.
"""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

BUILD = next((a for a in sys.argv[1:] if not a.startswith("--") and not a.isdigit()), "build")
RUNS = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 3
PLAYER = os.path.join(BUILD, "zel_mediaplayer")
WATCH = os.path.join(BUILD, "bench", "startup_watch")
RATE = 128000 // 8
METAINT = 8192
BURST = 64 * 1024


def make_sound(folder):
    path = os.path.join(folder, "radio.mp3")
    subprocess.run(["gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=1000",
                    "samplesperbuffer=441", "freq=440", "volume=0.5", "!",
                    "audio/x-raw,rate=44100,channels=2", "!", "audioconvert", "!",
                    "lamemp3enc", "target=bitrate", "bitrate=128", "cbr=true", "!",
                    "filesink", "location=" + path], check=True)
    with open(path, "rb") as f:
        return f.read()


def station(sound, stall_after):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(8)

    def serve(conn):
        request = b""
        while b"\r\n\r\n" not in request:
            part = conn.recv(4096)
            if not part:
                return
            request += part
        conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n"
                     b"icy-metaint: %d\r\n\r\n" % METAINT)
        start, sent, at, song = time.monotonic(), 0, 0, 0
        try:
            while True:
                if stall_after and sent > BURST + stall_after * RATE:
                    time.sleep(3600)
                piece = sound[at:at + METAINT]
                if len(piece) < METAINT:
                    at, piece = 0, sound[:METAINT]
                at += METAINT
                title = b"StreamTitle='Bench Radio - Song %d';" % (song // 8)
                title += b"\0" * (-len(title) % 16)
                conn.sendall(piece + bytes([len(title) // 16]) + title)
                sent += METAINT
                song += 1
                time.sleep(max(0.0, start + (sent - BURST) / RATE - time.monotonic()))
        except OSError:
            pass

    def accept():
        while True:
            conn, _ = server.accept()
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return "http://127.0.0.1:%d/radio" % server.getsockname()[1]


def first_sound(recorder, started, result):
    while True:
        block = recorder.stdout.read(4096)
        if not block:
            return
        samples = struct.unpack("<%dh" % (len(block) // 2), block[:len(block) // 2 * 2])
        if max(abs(s) for s in samples) > 2000:
            result.append((time.monotonic() - started) * 1000)
            return


def run(url, environment, seconds):
    recorder = subprocess.Popen(["parec", "-d", "nullsink.monitor", "--raw",
                                 "--format=s16le", "--rate=44100", "--channels=2"],
                                stdout=subprocess.PIPE, env=environment)
    time.sleep(0.5)
    heard = []
    started = time.monotonic()
    threading.Thread(target=first_sound, args=(recorder, started, heard), daemon=True).start()
    watch = subprocess.run([WATCH, "--rss-after", "0", "--ping", str(seconds), "Zel_Player",
                            "--", PLAYER, url], env=environment, capture_output=True, text=True)
    recorder.kill()
    fields = watch.stdout.split()
    mapped = float(fields[0]) if fields else float("nan")
    longest = float(fields[3]) if len(fields) > 3 else float("nan")
    return mapped, heard[0] if heard else float("nan"), longest


def main():
    home = tempfile.mkdtemp(prefix="zel-stream-bench-")
    environment = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
        environment[name] = os.path.join(home, name.lower())
        os.makedirs(environment[name], mode=0o700)
    os.makedirs(os.path.join(environment["XDG_CONFIG_HOME"], "Zel_MediaPlayer"))
    with open(os.path.join(environment["XDG_CONFIG_HOME"], "Zel_MediaPlayer",
                           "Zel_MediaPlayer.conf"), "w") as f:
        f.write("[Settings]\n1stRun=No\nVolume=100\n")
    environment.pop("PULSE_SERVER", None)
    environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
    subprocess.run(["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "-n",
                    "--load=module-null-sink sink_name=nullsink norewinds=1",
                    "--load=module-native-protocol-unix"], env=environment, check=True)
    try:
        sound = make_sound(home)
        print("load average at start: %s" % open("/proc/loadavg").read().split()[0])
        for name, stall, seconds in (("plays", 0, 10), ("stalls", 3, 25)):
            url = station(sound, stall)
            for _ in range(RUNS):
                mapped, heard, longest = run(url, environment, seconds)
                print("%-6s window %5.0f ms  first sound %5.0f ms  longest ping wait %4.0f ms"
                      % (name, mapped, heard, longest), flush=True)
        print("load average at end: %s" % open("/proc/loadavg").read().split()[0])
    finally:
        subprocess.run(["pulseaudio", "--kill"], env=environment)


if __name__ == "__main__":
    main()

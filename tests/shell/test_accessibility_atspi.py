#!/usr/bin/python3
"""The real player as a screen reader meets it: AT-SPI on a private session
bus, Xvfb with openbox, keys typed with xdotool. Every control of the panel is
named, the sliders show their values, Tab reaches Play and Enter starts the
playlist again, the playlist's rows read their entries, and the caption
announces the track and play state.

Usage: test_accessibility_atspi.py PLAYER. Exits 77 (skipped) when AT-SPI,
Xvfb or openbox cannot start here."""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave

SKIPPED = 77


def skip(why):
    print("SKIPPED:", why)
    sys.exit(SKIPPED)


# A private session bus first: the screen reader's registry lives there.
if os.environ.get("ZEL_ATSPI_PRIVATE_BUS") != "1":
    if not shutil.which("dbus-run-session"):
        skip("dbus-run-session is not installed")
    os.environ["ZEL_ATSPI_PRIVATE_BUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    skip("python3-pyatspi is not installed (%s)" % error)

for tool in ("Xvfb", "openbox", "xdotool", "gdbus"):
    if not shutil.which(tool):
        skip(tool + " is not installed")

PLAYER = os.path.abspath(sys.argv[1])
failures = []


def check(condition, what):
    print(("ok     " if condition else "FAILED ") + what)
    if not condition:
        failures.append(what)
    return condition


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def write_tone(path, seconds, hertz):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(22050)
        frames = b"".join(
            struct.pack("<h", int(8000 * math.sin(2 * math.pi * hertz * i / 22050)))
            for i in range(int(seconds * 22050)))
        out.writeframes(frames)


def write_tagged_flac(path, title, artist):
    """A FLAC file with a title and an artist tag, made by GStreamer; False
    where its FLAC encoder is missing."""
    try:
        import gi
        gi.require_version("Gst", "1.0")
        from gi.repository import Gst
    except (ImportError, ValueError):
        return False
    Gst.init(None)
    try:
        pipeline = Gst.parse_launch("audiotestsrc num-buffers=200 ! audioconvert ! "
                                    "taginject name=tags ! flacenc ! filesink name=out")
    except GLib.Error:
        return False
    pipeline.get_by_name("tags").set_property(
        "tags", 'title="%s",artist="%s"' % (title, artist))
    pipeline.get_by_name("out").set_property("location", path)
    pipeline.set_state(Gst.State.PLAYING)
    message = pipeline.get_bus().timed_pop_filtered(
        30 * Gst.SECOND, Gst.MessageType.EOS | Gst.MessageType.ERROR)
    pipeline.set_state(Gst.State.NULL)
    return message is not None and message.type == Gst.MessageType.EOS


def read(node, what):
    """A property as the application tells it now, not as cached."""
    try:
        node.clear_cache()
    except Exception:
        pass
    return getattr(node, what)


def find(root, predicate):
    """Every object under root (itself included) for which predicate holds, in
    the order of the tree."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        try:
            if predicate(node):
                found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:  # an object that went away meanwhile
            continue
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def by_role(root, role):
    return [n for n in find(root, lambda n: n.getRole() == role) if showing(n)]


def focused(app):
    nodes = find(app, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))
    return nodes[0] if nodes else None


root = tempfile.mkdtemp(prefix="zel-atspi-")
processes = []


def start(arguments, **options):
    process = subprocess.Popen(arguments, **options)
    processes.append(process)
    return process


def main():
    runtime = os.path.join(root, "run")
    os.mkdir(runtime, 0o700)
    config = os.path.join(root, "config", "Zel_MediaPlayer")
    os.makedirs(config)
    with open(os.path.join(config, "Zel_MediaPlayer.conf"), "w") as settings:
        settings.write("[Settings]\n1stRun=No\n")
    os.environ.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(root, "config"),
                      XDG_DATA_HOME=os.path.join(root, "data"), HOME=root)
    os.environ.pop("WAYLAND_DISPLAY", None)

    read_end, write_end = os.pipe()
    start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = os.read(read_end, 16).decode().strip()
    if not display:
        skip("Xvfb cannot start here")
    os.environ["DISPLAY"] = ":" + display
    start(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)

    # What a desktop does when the user turns a screen reader on.
    enabled = subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
         "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status",
         "IsEnabled", "<true>"], capture_output=True, timeout=30)
    if enabled.returncode != 0:
        skip("the AT-SPI bus cannot start here: " + enabled.stderr.decode().strip())

    songs = []
    for name, hertz in (("Alpha tone.wav", 440), ("Beta tone.wav", 660)):
        songs.append(os.path.join(root, name))
        write_tone(songs[-1], 20, hertz)
    # A tagged file: the caption reads "Artist - Title", not its name.
    tagged = os.path.join(root, "tagged.flac")
    has_tagged = write_tagged_flac(tagged, "A Song Title Too Long For The Panel", "The Test Band")
    if has_tagged:
        songs.append(tagged)
    playlist = os.path.join(root, "list.m3u")
    with open(playlist, "w") as out:
        out.write("\n".join(songs) + "\n")

    events = []
    pyatspi.Registry.registerEventListener(
        lambda event: events.append((event.type, event.source_name, event.source.description)),
        "object:property-change:accessible-name",
        "object:property-change:accessible-description")
    notices = []  # what a screen reader speaks wherever the focus is
    pyatspi.Registry.registerEventListener(
        lambda event: event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION
        and notices.append(event.source.name), "object:state-changed:showing")

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(root, "player.log"), "w")
    start([PLAYER, playlist], env=env, stdout=log, stderr=subprocess.STDOUT)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "zel_mediaplayer":
                return app
        return None

    app = wait_for(application)
    if not check(app is not None, "the player is on the AT-SPI bus"):
        return
    panel = wait_for(lambda: next(iter(
        [f for f in by_role(app, pyatspi.ROLE_FRAME) if f.name == "Zel_Player"]), None))
    if not check(panel is not None, "the panel is a frame named Zel_Player"):
        return
    caption = by_role(panel, pyatspi.ROLE_LABEL)[0]
    check(wait_for(lambda: read(caption, "name") == "Alpha tone.wav" and read(caption, "description") == "Playing"),
          "the caption reads the playing track and its state: %r, %r" %
          (read(caption, "name"), read(caption, "description")))

    buttons = by_role(panel, pyatspi.ROLE_PUSH_BUTTON)
    names = sorted(b.name for b in buttons)
    check(len(buttons) == 10 and all(names), "10 named push buttons: %s" % names)
    toggles = by_role(panel, pyatspi.ROLE_CHECK_BOX)
    check([t.name for t in toggles] == ["Repeat"], "Repeat reads as a check box")
    sliders = {s.name: s for s in by_role(panel, pyatspi.ROLE_SLIDER)}
    check(sorted(sliders) == ["Balance", "Position", "Speed", "Volume"],
          "the four sliders are named: %s" % sorted(sliders))
    volume = sliders["Volume"].queryValue()
    check((volume.currentValue, volume.minimumValue, volume.maximumValue,
           volume.minimumIncrement) == (100, 0, 100, 1),
          "the volume slider shows value, range and step")
    check(sliders["Position"].queryValue().maximumValue == 20, "the position's range is the file")

    # The playlist window, opened from its button as a screen reader would.
    list_frames = lambda: [f for f in by_role(app, pyatspi.ROLE_FRAME)
                           if f.name.startswith("PlayList")]
    if not list_frames():
        playlist_button = [b for b in buttons if b.name == "Playlist"][0]
        playlist_button.queryAction().doAction(0)
    frame = wait_for(lambda: next(iter(list_frames()), None))
    if check(frame is not None, "the playlist window is a frame"):
        lists = [n for n in by_role(frame, pyatspi.ROLE_LIST) if n.name == "Playlist"]
        if check(len(lists) == 1, "the playlist is a list named Playlist"):
            rows = [lists[0].getChildAtIndex(i).name for i in range(lists[0].childCount)]
            check(rows[:2] == ["Alpha tone.wav", "Beta tone.wav"], "its rows read %s" % rows)

    # Stop through the accessible action, then the keyboard alone.
    stop = [b for b in buttons if b.name == "Stop"][0]
    del events[:]
    stop.queryAction().doAction(0)
    check(wait_for(lambda: read(caption, "description") == "Stopped"), "Stop's press action stops")
    check(wait_for(lambda: ("object:property-change:accessible-description", "Stopped")
                   in [(e[0], e[2]) for e in events]), "the stop is announced on the caption")
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zel_Player$"],
                            capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], timeout=10)
    wait_for(lambda: panel.getState().contains(pyatspi.STATE_ACTIVE), 10)
    visited = []
    for _ in range(17):
        subprocess.run(["xdotool", "key", "Tab"], timeout=10)
        def moved():  # the next control, once the Tab has been taken
            now = focused(app)
            if now is None or now.getRole() == pyatspi.ROLE_FRAME:
                return None
            return now if not visited or now.name != visited[-1] else None
        now = wait_for(moved, 5)
        visited.append(now.name if now else None)
        if now is not None and now.name == "Play":
            break
    check(visited[-1] == "Play", "Tab reaches Play: %s" % visited)
    check(visited[:1] == ["Alpha tone.wav"] and len(visited) == 9 and
          visited[2:] == ["Minimize", "Close", "Position", "Balance", "Volume", "Previous", "Play"],
          "in reading order from the top: the caption, the time, ...")
    del events[:]
    subprocess.run(["xdotool", "key", "Return"], timeout=10)
    check(wait_for(lambda: read(caption, "description") == "Playing"), "Enter on Play starts playback")
    check(wait_for(lambda: ("object:property-change:accessible-description", "Playing")
                   in [(e[0], e[2]) for e in events]), "the start is announced on the caption")

    # Escape gives the window its keys back: Space pauses.
    del events[:]
    subprocess.run(["xdotool", "key", "Escape", "space"], timeout=10)
    check(wait_for(lambda: read(caption, "description") == "Paused"),
          "Space with nothing focused pauses")
    check(wait_for(lambda: "Paused: Alpha tone.wav" in notices), "a notice says the pause")

    # The next track is announced by the caption's name; the pause before it
    # was announced once (events keep their order on the bus).
    next_button = [b for b in buttons if b.name == "Next"][0]
    next_button.queryAction().doAction(0)
    check(wait_for(lambda: read(caption, "name") == "Beta tone.wav"), "Next plays the second entry")
    check(wait_for(lambda: ("object:property-change:accessible-name", "Beta tone.wav")
                   in [(e[0], e[1]) for e in events]), "the new track is announced")
    check(wait_for(lambda: "Playing: Beta tone.wav" in notices),
          "a notice says it: %s" % notices)
    pauses = [e for e in events if e[0].endswith("accessible-description") and e[2] == "Paused"]
    check(len(pauses) == 1, "the pause was announced once: %d" % len(pauses))

    if has_tagged:
        next_button.queryAction().doAction(0)
        expected = "The Test Band - A Song Title Too Long For The Panel"
        check(wait_for(lambda: read(caption, "name") == expected),
              "the tagged file's caption reads its artist and title: %r" % read(caption, "name"))
        check(wait_for(lambda: read(caption, "description") == "Playing"),
              "the caption still tells the play state")
    else:
        print("no FLAC encoder here: the tagged caption is not checked")


try:
    main()
    if failures:
        with open(os.path.join(root, "player.log")) as log:
            print("The player said:\n" + log.read())
finally:
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    shutil.rmtree(root, ignore_errors=True)

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)

// Times a program's start-up from outside, by X events alone: it starts the
// program and waits for the MapNotify of a top-level window whose title is
// exactly TITLE. No polling loop and no helper processes compete with the
// program for the processors while it starts.
//
//   startup_watch [--timeout SECONDS] [--rss-after SECONDS] [--ping SECONDS]
//                 TITLE -- PROGRAM [ARG...]
//
// Prints one line "MILLISECONDS RSS_KB": the time from just before the
// program's start to the map, and the program's resident memory (VmRSS) read
// --rss-after seconds later (default 2; 0 reads nothing and prints -1). The
// program is then ended with SIGTERM (SIGKILL after 5 s). Exit status 0 when
// the window appeared, 1 on a timeout (default 30 s) or when the program ended
// first, 2 on bad arguments or no X display.
//
// With --ping, the watcher pings the window as a window manager does
// (_NET_WM_PING, which the program's event loop answers to the root window)
// from its map on, one ping as soon as the last was answered, for SECONDS; the
// line then ends with "FIRST_ANSWER_MS LONGEST_WAIT_MS": the time from the
// start to the first answer, and the longest wait for any answer (the largest
// stall of the program's event loop). Memory is then read after the pinging.
//
// Windows are watched two ways, so that a reparenting window manager does not
// hide the map: MapNotify of root's children (SubstructureNotify on root), and
// MapNotify on each new top-level window itself (StructureNotify, selected when
// root reports its creation).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    double timeoutSeconds = 30;
    double rssAfterSeconds = 2;
    double pingSeconds = 0;
    std::string title;
    std::vector<char*> command;  // null-terminated for execvp
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") break;
        if ((arg == "--timeout" || arg == "--rss-after" || arg == "--ping") && i + 1 < argc) {
            double& value = arg == "--timeout"     ? options.timeoutSeconds
                            : arg == "--rss-after" ? options.rssAfterSeconds
                                                   : options.pingSeconds;
            value = std::atof(argv[++i]);
        } else if (options.title.empty()) {
            options.title = arg;
        } else {
            return std::nullopt;
        }
    }
    if (options.title.empty() || i + 1 >= argc) return std::nullopt;
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options;
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

class TitleReader {
  public:
    explicit TitleReader(xcb_connection_t* connection)
        : connection_(connection),
          netWmName_(Atom(connection, "_NET_WM_NAME")),
          utf8_(Atom(connection, "UTF8_STRING")) {}

    // The window's _NET_WM_NAME, or its WM_NAME when it has none.
    std::string Title(xcb_window_t window) const {
        std::string title = Property(window, netWmName_, utf8_);
        return title.empty() ? Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY) : title;
    }

  private:
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection_, 0, window, property, type, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || reply->format != 8) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           size_t(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* connection_;
    xcb_atom_t netWmName_;
    xcb_atom_t utf8_;
};

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Starts the program with the watcher's environment; its output goes nowhere.
pid_t Start(const Options& options) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        setpgid(0, 0);
        execvp(options.command[0], options.command.data());
        _exit(127);
    }
    return pid;
}

bool HasEnded(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (HasEnded(pid)) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Waits for the map of a window titled `title`; none on timeout or when the
// program ends first.
std::optional<xcb_window_t> WaitForMap(xcb_connection_t* connection, const TitleReader& titles,
                                       const std::string& title, pid_t pid, double deadline) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
            switch (event->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    auto* created = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                    if (created->parent != root) break;
                    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK,
                                                 &mask);
                    xcb_flush(connection);
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                    if (titles.Title(mapped->window) == title) return mapped->window;
                    break;
                }
                default:
                    break;
            }
        }
        if (xcb_connection_has_error(connection)) return std::nullopt;
        const double left = deadline - Now();
        if (left <= 0) return std::nullopt;
        // Wakes at least every 100 ms to notice a program that ended early.
        poll(&descriptor, 1, int(std::min(left, 0.1) * 1000) + 1);
        if (HasEnded(pid)) return std::nullopt;
    }
}

struct PingFigures {
    double firstAnswerAt = -1;  // seconds on the Now() clock; -1: never answered
    double longestWait = 0;     // seconds
};

// Pings `window` for `seconds`, each ping sent when the one before was
// answered; an answer comes back as a client message to the root window.
PingFigures Ping(xcb_connection_t* connection, xcb_window_t window, double seconds, pid_t pid) {
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    PingFigures figures;
    const double end = Now() + seconds;
    uint32_t serial = 0;
    while (Now() < end && !HasEnded(pid)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = ++serial;  // stands for the timestamp; echoed back
        message.data.data32[2] = window;
        const double sent = Now();
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        bool answered = false;
        while (!answered && Now() < end + 30) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
                std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
                if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
                auto* answer = reinterpret_cast<xcb_client_message_event_t*>(raw);
                if (answer->data.data32[0] == ping && answer->data.data32[1] == serial)
                    answered = true;
            }
            if (answered || xcb_connection_has_error(connection) || HasEnded(pid)) break;
            poll(&descriptor, 1, 100);
        }
        if (!answered) break;
        const double now = Now();
        if (figures.firstAnswerAt < 0) figures.firstAnswerAt = now;
        figures.longestWait = std::max(figures.longestWait, now - sent);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: startup_watch [--timeout SECONDS] [--rss-after SECONDS] [--ping SECONDS] "
            "TITLE -- "
            "PROGRAM [ARG...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_watch: cannot open the X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // StructureNotify on root as well: a ping's answer is sent to root for that
    // mask (and SubstructureRedirect, which only the window manager may hold).
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    std::free(
        xcb_request_check(connection, selected));  // the selection is in place before the start
    const TitleReader titles(connection);

    const double start = Now();
    const pid_t pid = Start(*options);
    if (pid < 0) return 2;
    const std::optional<xcb_window_t> window =
        WaitForMap(connection, titles, options->title, pid, start + options->timeoutSeconds);
    const bool shown = window.has_value();
    const double shownAt = Now();
    PingFigures pings;
    if (shown && options->pingSeconds > 0)
        pings = Ping(connection, *window, options->pingSeconds, pid);
    long rss = -1;
    if (shown && options->rssAfterSeconds > 0) {
        usleep(useconds_t(options->rssAfterSeconds * 1e6));
        rss = ResidentKilobytes(pid);
    }
    End(pid);
    xcb_disconnect(connection);
    if (!shown) {
        std::fprintf(stderr, "startup_watch: no window \"%s\" was mapped\n",
                     options->title.c_str());
        return 1;
    }
    if (options->pingSeconds > 0) {
        std::printf("%.1f %ld %.1f %.1f\n", (shownAt - start) * 1000.0, rss,
                    pings.firstAnswerAt < 0 ? -1.0 : (pings.firstAnswerAt - start) * 1000.0,
                    pings.longestWait * 1000.0);
    } else {
        std::printf("%.1f %ld\n", (shownAt - start) * 1000.0, rss);
    }
    return 0;
}

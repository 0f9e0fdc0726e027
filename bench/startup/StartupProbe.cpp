// Times one start of a windowed program on the X server of $DISPLAY, as a user sees it:
// from the start of the process to the mapping of its first normal top-level window (a
// splash window does not count), to the last large drawing into that window before it
// stays quiet, and from the window manager's close request to the end of the process. The
// resident memory is read 3 s after the start, the window thread's CPU time when the window
// is mapped (read once the mapping is seen, so a little late).
//
//   startup_probe [--quiet-ms N] [--min-area PIXELS] [--verbose] -- program [arguments]
//
// Prints one line: mapped_ms=... drawn_ms=... rss3s_MiB=... anon3s_MiB=... cpu3s_ms=...
// main3s_ms=... close_ms=... mapped_cpu_ms=... (cpu3s_ms: the processor time of all the
// program's threads by 3 s after the start, main3s_ms that of its window thread, and
// mapped_cpu_ms that of its window thread when its main window is mapped; steadier than the
// wall times on a loaded machine).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char **environ;

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "startup_probe: %s\n", what);
    std::exit(2);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!r)
        fail("cannot intern an atom");
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
}

// The first 32-bit value of a window property, if it has one.
std::optional<std::uint32_t> cardinalProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t p)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, p, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    std::optional<std::uint32_t> value;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        value = *static_cast<const std::uint32_t *>(xcb_get_property_value(r));
    std::free(r);
    return value;
}

// A value of the process's status file in MiB ("VmRSS:" all resident memory, "RssAnon:" the
// part that is no file's pages: the heap, stacks and other private memory).
// The processor time (user and system) the process has used, in ms.
double cpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return NAN;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The processor time of the process's first thread (its window thread), in ms.
double mainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = NAN;
    if (!(schedstat >> ns))
        return NAN;
    return ns / 1e6;
}

double statusMiB(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
    }
    return NAN;
}

} // namespace

int main(int argc, char **argv)
{
    double quietMs = 1500;
    long minArea = 20000;
    bool verbose = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string a = argv[first];
        if (a == "--") {
            ++first;
            break;
        }
        if (a == "--quiet-ms" && first + 1 < argc)
            quietMs = std::strtod(argv[++first], nullptr);
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--min-area" && first + 1 < argc)
            minArea = std::strtol(argv[++first], nullptr, 10);
        else
            fail("usage: startup_probe [--quiet-ms N] [--min-area PIXELS] [--verbose] -- program "
                 "[args]");
    }
    if (first >= argc)
        fail("no program given");

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        fail("cannot open the display");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t *damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExt || !damageExt->present)
        fail("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));

    const xcb_atom_t wmType = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t wmTypeNormal = atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t wmProtocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t wmDelete = atom(c, "WM_DELETE_WINDOW");

    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(c);

    const double start = nowMs();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[first], nullptr, nullptr, argv + first, environ) != 0)
        fail("cannot start the program");

    // Every top-level window gets a damage report from its creation on, so that the first
    // drawing after the mapping is not missed.
    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    xcb_window_t mainWindow = XCB_NONE;
    double mapped = NAN;
    double mappedCpu = NAN;
    double lastLargeDraw = NAN;
    double rss = NAN;
    double anon = NAN;
    double cpu = NAN;
    double mainCpu = NAN;
    bool exited = false;
    int status = 0;
    const int fd = xcb_get_file_descriptor(c);

    const auto checkExit = [&] {
        if (!exited && waitpid(pid, &status, WNOHANG) == pid)
            exited = true;
        return exited;
    };

    // Phase 1: mapping and drawing, until the window has been quiet long enough (and at
    // least 3 s have passed, for the memory reading).
    while (!checkExit()) {
        const double t = nowMs();
        if (std::isnan(rss) && t - start >= 3000) {
            rss = statusMiB(pid, "VmRSS:");
            anon = statusMiB(pid, "RssAnon:");
            cpu = cpuMs(pid);
            mainCpu = mainThreadCpuMs(pid);
        }
        if (!std::isnan(lastLargeDraw) && t - lastLargeDraw >= quietMs && !std::isnan(rss))
            break;
        if (t - start > 60000)
            fail("the program did not settle within 60 s");
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 20);
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const double when = nowMs();
            const std::uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *ev = reinterpret_cast<xcb_create_notify_event_t *>(e);
                if (ev->parent == screen->root && !damages.count(ev->window)) {
                    const xcb_damage_damage_t d = xcb_generate_id(c);
                    xcb_damage_create(c, d, ev->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    damages[ev->window] = d;
                    xcb_flush(c);
                }
            } else if (type == XCB_MAP_NOTIFY && mainWindow == XCB_NONE) {
                const auto *ev = reinterpret_cast<xcb_map_notify_event_t *>(e);
                const auto kind = cardinalProperty(c, ev->window, wmType);
                const auto owner = cardinalProperty(c, ev->window, wmPid);
                if (!ev->override_redirect && kind && *kind == wmTypeNormal &&
                    (!owner || pid_t(*owner) == pid)) {
                    mainWindow = ev->window;
                    mapped = when - start;
                    mappedCpu = mainThreadCpuMs(pid);
                    if (verbose)
                        std::fprintf(stderr, "%8.1f ms: main window mapped\n", mapped);
                }
            } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
                const auto *ev = reinterpret_cast<xcb_damage_notify_event_t *>(e);
                const long area = long(ev->area.width) * long(ev->area.height);
                if (verbose)
                    std::fprintf(stderr, "%8.1f ms: drawing %ux%u at %d,%d%s\n", when - start,
                                 ev->area.width, ev->area.height, ev->area.x, ev->area.y,
                                 ev->drawable == mainWindow ? "" : " (other window)");
                if (ev->drawable == mainWindow && area >= minArea)
                    lastLargeDraw = when;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            fail("the display connection broke");
    }
    if (exited) {
        std::fprintf(stderr, "startup_probe: the program ended before its window settled (%s %d)\n",
                     WIFSIGNALED(status) ? "signal" : "exit status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return 2;
    }

    // Phase 2: the window manager's close request, then the end of the process.
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = mainWindow;
    close.type = wmProtocols;
    close.data.data32[0] = wmDelete;
    close.data.data32[1] = XCB_CURRENT_TIME;
    const double closing = nowMs();
    xcb_send_event(c, 0, mainWindow, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&close));
    xcb_flush(c);
    while (!checkExit()) {
        if (nowMs() - closing > 30000) {
            kill(pid, SIGKILL);
            fail("the program did not end within 30 s of the close request");
        }
        usleep(200);
    }
    const double closed = nowMs() - closing;

    std::printf("mapped_ms=%.1f drawn_ms=%.1f rss3s_MiB=%.1f anon3s_MiB=%.1f cpu3s_ms=%.0f "
                "main3s_ms=%.1f close_ms=%.1f mapped_cpu_ms=%.1f\n",
                mapped, lastLargeDraw - start, rss, anon, cpu, mainCpu, closed, mappedCpu);
    xcb_disconnect(c);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

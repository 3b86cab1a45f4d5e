// Floods a UDP port on one address as fast as one sender can, for a time or until a watched
// process ends, and samples that process's resident memory once a second meanwhile.
//
//   link-flood ADDRESS PORT SECONDS [BYTES [PID]]
//
// Prints one line of JSON at the end: datagrams sent, seconds, the watched process's resident
// memory (first, last and largest sample, MiB) and its own peak (VmHWM).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A field of /proc/PID/status in MiB ("VmRSS", "VmHWM"); negative when unreadable.
double statusMiB(long pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: link-flood ADDRESS PORT SECONDS [BYTES [PID]]\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[3]);
    const std::size_t size = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 14;
    const long pid = argc > 5 ? std::atol(argv[5]) : 0;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(std::atoi(argv[2])));
    if (::inet_pton(AF_INET, argv[1], &to.sin_addr) != 1) {
        std::fprintf(stderr, "link-flood: not an address: %s\n", argv[1]);
        return 2;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        std::perror("link-flood");
        return 1;
    }
    // Not the handshake and not a rider packet: what any stranger on the network might send.
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>('a' + i % 26);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    unsigned long long sent = 0, refused = 0;
    double firstRss = -1, lastRss = -1, maxRss = -1, nextSample = 0, hwm = -1;
    bool ended = false;
    for (;;) {
        for (int i = 0; i < 1024; ++i) {
            if (::send(fd, bytes.data(), bytes.size(), 0) >= 0) ++sent;
            else ++refused;  // loopback refuses while nothing listens (ECONNREFUSED) or is full
        }
        const double t = elapsed();
        if (t >= seconds) break;
        if (pid && t >= nextSample) {
            nextSample += 1;
            if (::kill(static_cast<pid_t>(pid), 0) != 0) {
                ended = true;
                break;
            }
            const double rss = statusMiB(pid, "VmRSS");
            hwm = std::max(hwm, statusMiB(pid, "VmHWM"));
            if (rss < 0) continue;
            if (firstRss < 0) firstRss = rss;
            lastRss = rss;
            maxRss = std::max(maxRss, rss);
        }
    }
    const double t = elapsed();
    std::printf(
        "{\"sent\": %llu, \"refused\": %llu, \"seconds\": %.2f, \"perSecond\": %.0f, \"gameEndedFirst\": %s, "
        "\"rssFirstMiB\": %.1f, \"rssLastMiB\": %.1f, \"rssMaxMiB\": %.1f, \"hwmMiB\": %.1f}\n",
        sent, refused, t, static_cast<double>(sent) / t, ended ? "true" : "false", firstRss, lastRss, maxRss, hwm);
    ::close(fd);
    return 0;
}

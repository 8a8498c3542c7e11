#pragma once

// Running setoran-cli as a child process and reading a file raw, for benchmarks that state the program's figures
// as ratios to one raw read of the same file in the same run.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace setoran::bench {

using Jam = std::chrono::steady_clock;

inline double detik(Jam::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <typename F> double median(int kali, F f) {
    std::vector<double> waktu;
    for (int i = 0; i < kali; ++i)
        waktu.push_back(f());
    std::nth_element(waktu.begin(), waktu.begin() + kali / 2, waktu.end());
    return waktu[static_cast<std::size_t>(kali / 2)];
}

// Seconds of one raw read of the file, the median of several.
inline double bacaMentah(const std::string& path) {
    std::vector<char> buf(static_cast<std::size_t>(std::filesystem::file_size(path)));
    return median(15, [&] {
        const auto mulai = Jam::now();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buf.data() + total, buf.size() - total)) > 0;)
            total += static_cast<std::size_t>(n);
        ::close(fd);
        if (total != buf.size())
            throw std::runtime_error("raw read short");
        return detik(Jam::now() - mulai);
    });
}

struct Anak {
    double detik = 0;
    long rssKb = 0;
    int status = -1;
};

// Runs a program (looked up on PATH when its name has no folder) with stdout on /dev/null, and stderr too when
// diam, and returns its wall time and peak resident memory. A forked child starts with the resident pages this
// process has then (a vfork would bring this process's peak), so the programs run before the benchmarks in this
// process take memory.
inline Anak jalankanProgram(std::vector<std::string> semua, bool diam = false) {
    std::vector<char*> argv;
    for (std::string& a : semua)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto mulai = Jam::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nol = ::open("/dev/null", O_WRONLY);
        ::dup2(nol, 1);
        if (diam)
            ::dup2(nol, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("cannot start " + semua[0]);
    int status = 0;
    rusage pakai{};
    ::wait4(pid, &status, 0, &pakai);
    Anak anak;
    anak.detik = detik(Jam::now() - mulai);
    anak.rssKb = pakai.ru_maxrss;
    anak.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return anak;
}

// setoran-cli with the given arguments, as jalankanProgram runs it.
inline Anak jalankanAnak(const std::vector<std::string>& args) {
    std::vector<std::string> semua = {SETORAN_CLI};
    semua.insert(semua.end(), args.begin(), args.end());
    return jalankanProgram(std::move(semua));
}

struct Mulai {
    double detik = 0; // the median of several
    long rssKb = 0;   // the most of them
};

// A bare start of setoran-cli, one that only prints its help: what every run of the program costs before its work.
inline Mulai mulaiKosong() {
    Mulai m;
    m.detik = median(9, [&] {
        const Anak anak = jalankanAnak({"--help"});
        m.rssKb = std::max(m.rssKb, anak.rssKb);
        return anak.detik;
    });
    return m;
}

} // namespace setoran::bench

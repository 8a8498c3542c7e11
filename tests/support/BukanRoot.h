#pragma once

// Giving up root is POSIX; the tests that need it do not run on Windows.
#ifndef _WIN32

#include <sys/wait.h>
#include <unistd.h>

namespace setoran::test {

/// Whether the file permissions that stop a user stop this process; as root, periksa runs in a child that gives up
/// root for "nobody" (65534).
enum class HasilBukanRoot { Lulus, Gagal, TidakBisa };

template <typename F> HasilBukanRoot JalankanBukanRoot(F periksa) {
    if (::geteuid() != 0)
        return periksa() ? HasilBukanRoot::Lulus : HasilBukanRoot::Gagal;
    const pid_t anak = ::fork();
    if (anak == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(periksa() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(anak, &status, 0);
    if (!WIFEXITED(status))
        return HasilBukanRoot::Gagal;
    return WEXITSTATUS(status) == 0   ? HasilBukanRoot::Lulus
           : WEXITSTATUS(status) == 3 ? HasilBukanRoot::TidakBisa
                                      : HasilBukanRoot::Gagal;
}

} // namespace setoran::test

#endif

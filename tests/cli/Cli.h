#pragma once

// Runs setoran-cli's commands, in this process or as the program itself, and reads the files they write.

#include "TempDir.h"

#include "Command.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace setoran::test {

struct HasilCli {
    int status = -1;
    std::string keluar; // standard output
    std::string galat;  // standard error

    bool operator==(const HasilCli& b) const { return status == b.status && keluar == b.keluar && galat == b.galat; }
};

/// One command line run in this process, as the program runs it.
inline HasilCli JalankanCli(const std::vector<std::string>& args) {
    std::ostringstream keluar;
    std::ostringstream galat;
    HasilCli hasil;
    hasil.status = cli::jalankan(args, keluar, galat);
    hasil.keluar = keluar.str();
    hasil.galat = galat.str();
    return hasil;
}

/// One word of a command line for std::system: the POSIX shell's, or on Windows cmd's, whose words the started
/// program's C library splits again (the tests' words hold no quotes).
inline std::string KutipShell(const std::string& s) {
#ifdef _WIN32
    return "\"" + s + "\"";
#else
    std::string hasil = "'";
    for (char c : s)
        hasil += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return hasil + "'";
#endif
}

/// Runs a command line made of KutipShell's words and redirections; its exit code, or -1 for a program that did
/// not end by itself.
inline int JalankanPerintah(const std::string& perintah) {
#ifdef _WIN32
    // cmd takes away the first and the last quote of a line that starts with one.
    return std::system(("\"" + perintah + "\"").c_str());
#else
    const int status = std::system(perintah.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

inline std::string BacaBerkas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream isi;
    isi << in.rdbuf();
    return isi.str();
}

/// One command line run by the setoran-cli program itself.
inline HasilCli JalankanProses(const std::vector<std::string>& args) {
    const TempDir dir;
    std::string perintah = KutipShell(SETORAN_CLI);
    for (const std::string& a : args)
        perintah += " " + KutipShell(a);
    perintah += " >" + KutipShell(dir.file("keluar")) + " 2>" + KutipShell(dir.file("galat"));
    HasilCli hasil;
    hasil.status = JalankanPerintah(perintah);
    hasil.keluar = BacaBerkas(dir.file("keluar"));
    hasil.galat = BacaBerkas(dir.file("galat"));
    return hasil;
}

} // namespace setoran::test

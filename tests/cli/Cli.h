#pragma once

// Runs setoran-cli's commands, in this process or as the program itself, and reads the files they write.

#include "TempDir.h"

#include "Command.h"

#include <sys/wait.h>

#include <cstdio>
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

inline std::string KutipShell(const std::string& s) {
    std::string hasil = "'";
    for (char c : s)
        hasil += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return hasil + "'";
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
    const int status = std::system(perintah.c_str());
    HasilCli hasil;
    hasil.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    hasil.keluar = BacaBerkas(dir.file("keluar"));
    hasil.galat = BacaBerkas(dir.file("galat"));
    return hasil;
}

} // namespace setoran::test

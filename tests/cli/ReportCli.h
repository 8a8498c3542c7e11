#pragma once

// Runs setoran-cli and reads its CSV output back, for the list, report and export tests.

#include "TempDir.h"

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
};

inline std::string KutipShell(const std::string& s) {
    std::string hasil = "'";
    for (char c : s)
        hasil += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return hasil + "'";
}

inline HasilCli JalankanCli(const TempDir& dir, const std::vector<std::string>& args) {
    const std::string galat = dir.file("stderr.txt");
    std::string perintah = KutipShell(SETORAN_CLI);
    for (const std::string& a : args)
        perintah += " " + KutipShell(a);
    perintah += " 2>" + KutipShell(galat);
    HasilCli hasil;
    FILE* p = ::popen(perintah.c_str(), "r");
    if (!p)
        return hasil;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        hasil.keluar.append(buf, n);
    const int status = ::pclose(p);
    hasil.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(galat, std::ios::binary);
    std::ostringstream isi;
    isi << in.rdbuf();
    hasil.galat = isi.str();
    std::remove(galat.c_str());
    return hasil;
}

/// Parses CSV whose records end in CRLF, with RFC 4180 quoting. Sets ok to false on anything else.
inline std::vector<std::vector<std::string>> UraiCsv(const std::string& teks, bool& ok) {
    std::vector<std::vector<std::string>> baris;
    std::vector<std::string> sel;
    std::string isi;
    ok = true;
    std::size_t i = 0;
    while (i < teks.size()) {
        if (teks[i] == '"') {
            for (++i;; ++i) {
                if (i >= teks.size()) {
                    ok = false;
                    return baris;
                }
                if (teks[i] == '"') {
                    if (i + 1 < teks.size() && teks[i + 1] == '"') {
                        isi += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                isi += teks[i];
            }
        } else {
            while (i < teks.size() && teks[i] != ',' && teks[i] != '\r' && teks[i] != '\n' && teks[i] != '"')
                isi += teks[i++];
        }
        if (i < teks.size() && teks[i] == ',') {
            sel.push_back(std::move(isi));
            isi.clear();
            ++i;
        } else if (teks.compare(i, 2, "\r\n") == 0) {
            sel.push_back(std::move(isi));
            isi.clear();
            baris.push_back(std::move(sel));
            sel.clear();
            i += 2;
        } else {
            ok = false;
            return baris;
        }
    }
    return baris;
}

} // namespace setoran::test

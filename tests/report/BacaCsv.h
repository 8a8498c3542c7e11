#pragma once

// Reads CSV back, for the checks of what the exports and the command line tool wrote.

#include "report/Ekspor.h"

#include <string>
#include <vector>

namespace setoran::test {

/// Parses CSV whose records end in CRLF, with RFC 4180 quoting, each cell as the table holds it: without the
/// apostrophe written before a text that looks like a formula. Sets ok to false on anything else.
inline std::vector<std::vector<std::string>> UraiCsv(const std::string& teks, bool& ok) {
    std::vector<std::vector<std::string>> baris;
    std::vector<std::string> sel;
    std::string isi;
    const auto tanpaApostrof = [&isi] {
        if (!isi.empty() && isi.front() == '\'' && SelCsvPerluApostrof(std::string_view(isi).substr(1)))
            isi.erase(0, 1);
    };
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
        tanpaApostrof();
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

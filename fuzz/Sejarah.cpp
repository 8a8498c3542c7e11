// A history file of any bytes: listed, trimmed when it holds too many entries, and a use recorded in it.
#include "Sementara.h"

#include "dasar/Error.h"
#include "store/HistoryFile.h"

#include <cstdint>

using namespace setoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FolderSementara folder;
    folder.tulis(HistoryFile::FileName, data, size);
    HistoryFile sejarah(folder.jalur().string());
    try {
        const auto daftar = sejarah.Tampil1();
        sejarah.simpanhis(daftar.empty() ? "contoh.dssp" : daftar.back().NamaFile, 45000.5);
        sejarah.Tampil1();
    } catch (const Error&) {
        // The program's own message to the user; only a crash or a sanitizer report is a fault here.
    }
    return 0;
}

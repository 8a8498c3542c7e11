// A code file of any bytes: its catalogue and thickness read, an entry saved and freed, the thickness saved.
#include "Sementara.h"

#include "dasar/Error.h"
#include "store/CodeFile.h"

#include <cstdint>

using namespace setoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FolderSementara folder;
    CodeFile kode(folder.tulis(CodeFile::FileName, data, size));
    try {
        const auto daftar = kode.entries();
        kode.readThickness();
        // An entry read back is saved over itself, so the matching of stored codes runs on what the file holds.
        TKodeSetor entri;
        entri.KodeAkun = "411128";
        entri.KodeJenis = "420";
        if (!daftar.empty())
            entri = daftar.front();
        kode.saveEntry(entri);
        kode.freeEntry(entri.KodeAkun, entri.KodeJenis);
        kode.saveThickness("3");
        kode.readThickness();
    } catch (const Error&) {
        // The program's own message to the user; only a crash or a sanitizer report is a fault here.
    }
    return 0;
}

// A data file of any bytes with a journal of any bytes beside it, opened for writing as the program and setoran-cli
// open it: the journal is put back, set aside or removed. The input is the data file's length (2 bytes), the data
// file, then the journal; a journal of the present layout is given the data file's identity and a checksum that
// holds, so the checks against the file are reached. Whatever happens, a file the journal is not put back into
// keeps its bytes.
#include "Sementara.h"

#include "dokumen/Dokumen.h"
#include "store/Berkas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace setoran;

namespace {

std::vector<std::uint8_t> isi(const std::string& jalur) {
    std::ifstream in(jalur, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The journal's identity and checksum made to agree with the data file.
void cocokkan(std::vector<std::uint8_t>& jurnal, const std::string& jalurData) {
    if (jurnal.size() < 48 || std::memcmp(jurnal.data(), "SETORJR2", 8) != 0)
        return;
    Berkas data;
    Berkas::Identitas id;
    if (!data.buka(jalurData, Berkas::Mode::BacaSaja) || !data.identitas(id))
        std::abort();
    putU64(jurnal.data() + 8, id.perangkat);
    putU64(jurnal.data() + 16, id.inode);
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i + 4 < jurnal.size(); ++i)
        h = (h ^ jurnal[i]) * 16777619u;
    for (int i = 0; i < 4; ++i)
        jurnal[jurnal.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (8 * i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FolderSementara folder;
    if (size < 2)
        return 0;
    const std::size_t panjang = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::string jalur = folder.tulis("data.dssp", data + 2, panjang);
    const std::string jalurJurnal = jalur + ".jurnal";
    std::vector<std::uint8_t> jurnal(data + 2 + panjang, data + size);
    cocokkan(jurnal, jalur);
    folder.tulis("data.dssp.jurnal", jurnal.data(), jurnal.size());
    const std::vector<std::uint8_t> sebelum = isi(jalur);
    try {
        Dokumen dokumen;
        dokumen.buka(jalur);
        if (!dokumen.dipulihkan() && isi(jalur) != sebelum)
            std::abort();
        dokumen.NomorBaru();
    } catch (const Error&) {
        // The program's own message to the user; only a crash, a sanitizer report or a changed file is a fault.
    }
    std::remove((jalurJurnal + ".disisihkan").c_str());
    std::remove(jalurJurnal.c_str());
    return 0;
}

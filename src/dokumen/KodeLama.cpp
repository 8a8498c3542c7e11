#include "dokumen/KodeLama.h"

namespace setoran {

std::string pesanKodeLama(std::string_view akun, std::string_view jenis, const KatalogPajak& katalog) {
    const KatalogPajak::Pasangan* pasangan = katalog.cari(akun, jenis);
    if (!pasangan || pasangan->pengganti.empty())
        return {};
    std::string pesan = "kode " + std::string(akun) + "-" + std::string(jenis) + " sudah tidak berlaku; yang berlaku " +
                        pasangan->pengganti;
    const std::string& pengganti = pasangan->pengganti;
    if (const auto garis = pengganti.find('-'); garis != std::string::npos)
        if (const auto* kini = katalog.cari(std::string_view(pengganti).substr(0, garis),
                                            std::string_view(pengganti).substr(garis + 1)))
            pesan += " (" + kini->uraian + ")";
    return pesan;
}

} // namespace setoran

#include "store/TKodeSetor.h"

#include "store/FixedString.h"

namespace setoran {

namespace {
constexpr std::size_t OffTipe = 0;
constexpr std::size_t OffUraian1 = 1;
constexpr std::size_t OffUraian2 = 52;
constexpr std::size_t OffUraian3 = 103;
constexpr std::size_t OffKodeAkun = 154;
constexpr std::size_t OffKodeJenis = 161;
} // namespace

TKodeSetor::Bytes TKodeSetor::encode() const {
    Bytes b{};
    std::uint8_t* p = b.data();
    p[OffTipe] = Tipe;
    if (Tipe == TipeKode) {
        writePString(p + OffUraian1, 50, Uraian1);
        writePString(p + OffUraian2, 50, Uraian2);
        writePString(p + OffUraian3, 50, Uraian3);
        writePString(p + OffKodeAkun, 6, KodeAkun);
    }
    if (Tipe == TipeKode || Tipe == TipeTebal)
        writePString(p + OffKodeJenis, 3, KodeJenis);
    return b;
}

TKodeSetor TKodeSetor::decode(const std::uint8_t* p) {
    TKodeSetor k;
    k.Tipe = p[OffTipe];
    k.Uraian1 = readPString(p + OffUraian1, 50);
    k.Uraian2 = readPString(p + OffUraian2, 50);
    k.Uraian3 = readPString(p + OffUraian3, 50);
    k.KodeAkun = readPString(p + OffKodeAkun, 6);
    k.KodeJenis = readPString(p + OffKodeJenis, 3);
    return k;
}

} // namespace setoran

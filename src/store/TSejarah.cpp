#include "store/TSejarah.h"

#include "store/FixedString.h"
#include "store/LittleEndian.h"

namespace setoran {

namespace {
constexpr std::size_t OffTipe = 0;
constexpr std::size_t OffWaktu = 8;
constexpr std::size_t OffNamaFile = 16;
constexpr std::size_t RoomNamaFile = 250;
} // namespace

TSejarah::Bytes TSejarah::encode() const {
    Bytes b{};
    b[OffTipe] = Tipe;
    le::putF64(b.data() + OffWaktu, Waktu);
    writePString(b.data() + OffNamaFile, RoomNamaFile, NamaFile);
    return b;
}

TSejarah TSejarah::decode(const std::uint8_t* bytes) {
    TSejarah s;
    s.Tipe = bytes[OffTipe];
    s.Waktu = le::getF64(bytes + OffWaktu);
    s.NamaFile = readPString(bytes + OffNamaFile, RoomNamaFile);
    return s;
}

} // namespace setoran

#include "dokumen/Ganda.h"

#include "text/Angka.h"

#include <map>
#include <tuple>

namespace setoran {

namespace {

using KunciMasa = std::tuple<std::string, std::string, std::array<std::uint8_t, 12>, std::int32_t>;

KunciMasa kunciMasa(const TDataSSP& p) {
    return {p.KodeAkun, p.KodeJenis, p.Bulan, p.Tahun};
}

// The marked months as the user names them: "Januari 2026", "Januari, Maret 2026"; the year alone when none is.
std::string teksMasa(const TDataSSP& p) {
    std::string bulan;
    for (unsigned m = 1; m <= 12; ++m)
        if (p.Bulan[m - 1] == 1)
            bulan += (bulan.empty() ? "" : ", ") + NamaBulan(m);
    return (bulan.empty() ? "tahun " : "masa " + bulan + " ") + std::to_string(p.Tahun);
}

} // namespace

std::vector<Ganda> cariGanda(const std::vector<TDataSSP>& pembayaran) {
    std::vector<Ganda> hasil;
    std::map<KunciMasa, std::uint16_t> masa;
    std::map<std::string, std::uint16_t> ntpn;
    for (const TDataSSP& p : pembayaran) {
        if (const auto [i, baru] = masa.emplace(kunciMasa(p), p.Nomor); !baru)
            hasil.push_back({Ganda::Jenis::SamaMasa, p.Nomor, i->second});
        if (p.NTPN.empty())
            continue;
        if (const auto [i, baru] = ntpn.emplace(p.NTPN, p.Nomor); !baru)
            hasil.push_back({Ganda::Jenis::SamaNTPN, p.Nomor, i->second});
    }
    return hasil;
}

std::optional<Ganda> gandaDari(const TDataSSP& baru, const std::vector<TDataSSP>& pembayaran) {
    const TDataSSP* samaNTPN = nullptr;
    for (const TDataSSP& p : pembayaran) {
        if (p.Nomor == baru.Nomor)
            continue;
        if (kunciMasa(p) == kunciMasa(baru))
            return Ganda{Ganda::Jenis::SamaMasa, baru.Nomor, p.Nomor};
        if (!samaNTPN && !baru.NTPN.empty() && p.NTPN == baru.NTPN)
            samaNTPN = &p;
    }
    if (samaNTPN)
        return Ganda{Ganda::Jenis::SamaNTPN, baru.Nomor, samaNTPN->Nomor};
    return std::nullopt;
}

std::string teksGanda(const Ganda& g, const TDataSSP& baru) {
    const std::string nomor = "No " + std::to_string(g.nomor);
    const std::string pertama = "No " + std::to_string(g.pertama);
    if (g.jenis == Ganda::Jenis::SamaNTPN)
        return nomor + " memakai NTPN " + baru.NTPN + " yang sudah dipakai " + pertama;
    return nomor + " sama dengan " + pertama + ": " + baru.KodeAkun + "-" + baru.KodeJenis + " " + teksMasa(baru);
}

} // namespace setoran

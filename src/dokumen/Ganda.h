#pragma once

#include "store/TDataSSP.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setoran {

// Payments that look paid twice: the same account code, deposit type, marked months and year, or the same NTPN
// (a proof of payment belongs to one payment only).

/// Two payments, by Nomor, that look like one paid twice.
struct Ganda {
    enum class Jenis {
        SamaMasa, // same KodeAkun, KodeJenis, Bulan marks and Tahun
        SamaNTPN  // the same non-empty NTPN
    };
    Jenis jenis = Jenis::SamaMasa;
    std::uint16_t nomor = 0;   // the later payment, in the order given
    std::uint16_t pertama = 0; // the first payment it repeats
};

/// Every payment that repeats an earlier one of the list, paired with the first of them; a payment that repeats
/// by its period and by its NTPN gives both. In the order of the list.
std::vector<Ganda> cariGanda(const std::vector<TDataSSP>& pembayaran);

/// For a payment about to be saved: another payment of the list (not of its Nomor) that it repeats, by its period
/// first, else by its NTPN; nothing when there is none.
std::optional<Ganda> gandaDari(const TDataSSP& baru, const std::vector<TDataSSP>& pembayaran);

/// What the finding says, in Indonesian, naming both payments and what they share, e.g. "No 7 sama dengan No 3:
/// 411121-100 masa Januari 2026" or "No 7 memakai NTPN A1B2C3D4E5F6G7H8 yang sudah dipakai No 3".
std::string teksGanda(const Ganda& g, const TDataSSP& baru);

} // namespace setoran

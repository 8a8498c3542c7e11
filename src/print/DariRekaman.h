#pragma once

#include "dokumen/Aturan.h"
#include "print/Lembar.h"
#include "store/TDataSSP.h"

#include <cstdint>
#include <vector>

namespace setoran {

/// The sheet of payment t for taxpayer wp, the copy state left empty; the NPWP is the one the user knows.
IsiLembar isiLembar(const TDataSSP& wp, const TDataSSP& t);

/// A payment of a batch that cannot be printed: its number and why.
struct TolakCetak {
    std::uint16_t nomor = 0;
    Temuan temuan;
};

/// Checks the payments (records as stored) of a batch for taxpayer wp as a single print checks one before its
/// sheet begins: the NPWP and a signer (cekCetak), then the sheet itself (periksaLembar). Gives every payment that
/// fails, in order; a fault of the taxpayer, the same for all, comes alone, with the first payment's number.
std::vector<TolakCetak> periksaCetak(const TDataSSP& wp, const std::vector<TDataSSP::Bytes>& pembayaran);

} // namespace setoran

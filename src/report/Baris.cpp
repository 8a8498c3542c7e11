#include "report/Baris.h"

#include "store/FixedString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace setoran {

std::string_view teksBersih(std::string_view tersimpan, std::string& tempat) {
    // ASCII, the usual case, needs no check as UTF-8; eight bytes are looked at at once.
    std::uint64_t atas = 0;
    std::size_t i = 0;
    for (; i + 8 <= tersimpan.size(); i += 8) {
        std::uint64_t kata = 0;
        std::memcpy(&kata, tersimpan.data() + i, 8);
        atas |= kata;
    }
    for (; i < tersimpan.size(); ++i)
        atas |= static_cast<unsigned char>(tersimpan[i]);
    if ((atas & 0x8080808080808080ULL) == 0)
        return tersimpan;
    tempat = sanitizeUtf8(tersimpan);
    return tempat;
}

void untukSetiapBarisSSP(Dokumen& dokumen, const std::function<void(const PandanganSSP&, const SelSSP&)>& f,
                         std::size_t sekaligus) {
    constexpr std::size_t tidakAda = std::numeric_limits<std::size_t>::max();
    const auto jumlah = [&](std::int32_t nomor) {
        return static_cast<std::size_t>(dokumen.jumlahNomor(static_cast<std::uint16_t>(nomor)));
    };
    SelSSP sel;
    std::vector<std::size_t> mulai;   // first slot of each number of the pass, atas first
    std::vector<std::size_t> dilihat; // payments of each number met in the pass
    std::vector<std::size_t> tanda;   // the stored row in each slot
    std::int32_t atas = 65535;        // the highest number not yet shown
    std::size_t sudah = 0;            // payments of atas shown by earlier passes
    while (atas >= 0) {
        // The pass takes numbers atas down to bawah, as many as fit; one number with more payments than fit is
        // split over passes.
        std::int32_t bawah = atas;
        std::size_t muat = std::min(jumlah(atas) - sudah, sekaligus);
        if (jumlah(atas) - sudah <= sekaligus)
            while (bawah > 0 && muat + jumlah(bawah - 1) <= sekaligus)
                muat += jumlah(--bawah);
        if (muat == 0) {
            // Nothing above bawah; the number below it has more payments than a pass keeps, or there is none.
            atas = bawah - 1;
            continue;
        }
        const auto lebar = static_cast<std::size_t>(atas - bawah + 1);
        mulai.assign(lebar + 1, 0);
        for (std::size_t k = 0; k < lebar; ++k)
            mulai[k + 1] = mulai[k] + (k == 0 ? std::min(jumlah(atas) - sudah, muat)
                                              : jumlah(atas - static_cast<std::int32_t>(k)));
        dilihat.assign(lebar, 0);
        tanda.assign(muat, tidakAda);
        SimpananSSP simpanan(muat);
        dokumen.untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* rekaman) {
            const std::int32_t nomor = medan::Nomor(rekaman);
            if (nomor < bawah || nomor > atas)
                return;
            const auto k = static_cast<std::size_t>(atas - nomor);
            std::size_t ke = dilihat[k]++;
            if (k == 0) {
                if (ke < sudah)
                    return;
                ke -= sudah;
            }
            // A payment beyond the index's count was added by another program since: it waits for the next listing.
            if (mulai[k] + ke < mulai[k + 1])
                tanda[mulai[k] + ke] = simpanan.simpan(rekaman);
        });
        for (const std::size_t t : tanda) {
            // A payment the index counted and the file no longer holds is left out.
            if (t == tidakAda)
                continue;
            const PandanganSSP p = simpanan.lihat(t);
            sel.isi(p);
            f(p, sel);
        }
        if (bawah == atas && mulai[1] < jumlah(atas) - sudah) {
            sudah += mulai[1];
        } else {
            atas = bawah - 1;
            sudah = 0;
        }
    }
}

} // namespace setoran

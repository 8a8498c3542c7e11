#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// A stored text as decoding shows it (invalid UTF-8 replaced); tempat holds the text when it had to change.
std::string_view teksBersih(std::string_view tersimpan, std::string& tempat);

/// The fields of a payment that its table rows show, read straight from its stored bytes. Texts are as stored
/// (min(L, N) raw bytes, not yet checked as UTF-8) and point into the bytes they were read from.
struct PandanganSSP {
    std::uint16_t Nomor = 0;
    std::int32_t Tahun = 0;
    double Nilai = 0;
    std::array<std::uint8_t, 12> Bulan{}; // the mark bytes as stored
    std::string_view KodeAkun;
    std::string_view KodeJenis;
    std::string_view Uraian1;
    std::string_view Uraian2;
    std::string_view Uraian3;
    std::string_view NoKetetapan;
    std::string_view TTD;
    std::string_view Tanggal;

    static PandanganSSP dari(const std::uint8_t* rekaman);
};

/// The payment table's 25 cells of one payment, each exactly as BarisSSP gives it, written into storage that
/// is reused from row to row, so a long run of rows allocates nothing.
class SelSSP {
public:
    void isi(const PandanganSSP& p);
    std::string_view operator[](KolomSSP k) const {
        const auto i = static_cast<std::size_t>(k);
        return {m_isi.data() + m_batas[i - 1], static_cast<std::size_t>(m_batas[i] - m_batas[i - 1])};
    }

private:
    void tambah(std::string_view teks);
    void tambahTeks(std::string_view tersimpan);
    void tutupSel(KolomSSP k);

    // Every text can triple when its invalid bytes become U+FFFD; the numbers take a few dozen more.
    std::array<char, 1024> m_isi{};
    std::size_t m_ujung = 0;
    std::array<std::uint16_t, JumlahKolomSSP + 1> m_batas{}; // cell k spans m_batas[k - 1] to m_batas[k]
    std::string m_tempat;
};

/// Compact copies of what the rows of payments show (at most 263 of a record's 744 bytes), for rows that are
/// written in another order than the file's or after the pass that read them.
class SimpananSSP {
public:
    /// Room for banyak payments is set aside; only what is stored takes memory.
    explicit SimpananSSP(std::size_t banyak);
    /// Keeps the shown fields of the payment record; returns its mark for lihat().
    std::size_t simpan(const std::uint8_t* rekaman);
    /// The fields kept under tanda, pointing into this store.
    PandanganSSP lihat(std::size_t tanda) const;

private:
    std::vector<char> m_isi;
};

/// The whole payment table of the document in its order (highest number first, equal numbers in file order),
/// one row at a time. One pass over the file keeps the shown fields; each row is formatted as it is handed out.
void untukSetiapBarisSSP(Dokumen& dokumen, const std::function<void(const PandanganSSP&, const SelSSP&)>& f);

} // namespace setoran

#pragma once

#include "dokumen/Tempo.h"
#include "store/TDataSSP.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// The payment table's columns, numbered as the table shows them (column 0 is its invisible fixed column).
enum class KolomSSP : int {
    No = 1,
    Tahun,
    Bulan,
    Nilai,
    KodeAkun,
    KodeJenis,
    Uraian,
    NoKetetapan,
    Jan, // Jan .. Des: the month marks, "1" or "0"
    Feb,
    Mar,
    Apr,
    Mei,
    Jun,
    Jul,
    Ags,
    Sep,
    Okt,
    Nov,
    Des,
    Bayar, // the amount as plain digits
    Uraian2,
    Uraian3,
    TTD,
    Tanggal,
    KodeBilling, // the proof of payment, empty when the payment has none
    NTPN,
    NTB,
    TanggalBayar, // YYYY-MM-DD
    JatuhTempo,   // the due date, YYYY-MM-DD, empty when the payment has none
    Status        // "Lunas", "Terlambat N bulan", "Belum Bayar", or empty without a due date
};
inline constexpr int JumlahKolomSSP = 31;

/// One payment's cells, element 0 being column 1.
using BarisTabelSSP = std::array<std::string, JumlahKolomSSP>;

/// The column of month m (1 to 12).
inline KolomSSP kolomBulan(int m) {
    return static_cast<KolomSSP>(static_cast<int>(KolomSSP::Jan) + m - 1);
}

/// A row's cell in column k.
inline const std::string& sel(const BarisTabelSSP& baris, KolomSSP k) {
    return baris[static_cast<std::size_t>(static_cast<int>(k) - 1)];
}

/// Titles of the payment table's columns: "No", "Tahun", "Bulan", "Nilai", ..., "TTD", "Tanggal", "Kode Billing",
/// "NTPN", "NTB", "Tanggal Bayar", "Jatuh Tempo", "Status" (element 0 is column 1).
extern const std::array<const char*, JumlahKolomSSP> JudulSSP;

/// The title of column k.
inline const char* judulKolom(KolomSSP k) {
    return JudulSSP[static_cast<std::size_t>(static_cast<int>(k) - 1)];
}

/// A short text held in place, so that a copy of what holds it stays whole.
template <std::size_t N> class TeksPendek {
public:
    void atur(std::string_view teks) {
        m_panjang = static_cast<std::uint8_t>(std::min(teks.size(), N));
        std::copy_n(teks.data(), m_panjang, m_isi.data());
    }
    std::string_view teks() const { return {m_isi.data(), m_panjang}; }

private:
    std::array<char, N> m_isi{};
    std::uint8_t m_panjang = 0;
};

/// The fields of a payment that its table rows show, read straight from its stored bytes. Texts are as stored
/// (min(L, N) raw bytes, not yet checked as UTF-8) and point into the bytes they were read from; the proof of
/// payment, checked as it is read (medan::Bukti), is held in the view itself.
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
    TeksPendek<15> KodeBilling;
    TeksPendek<16> NTPN;
    TeksPendek<20> NTB;
    TeksPendek<10> TanggalBayar; // YYYY-MM-DD
    TeksPendek<10> JatuhTempo;   // the due date a document gives, YYYY-MM-DD

    static PandanganSSP dari(const std::uint8_t* rekaman);
};

/// The payment table's cells of one payment, as the table, the list, the export and the report show them: texts
/// as decoding gives them, numbers in decimal, the amount grouped in thousands ("Nilai") and plain ("Bayar"), the
/// last marked month's name and each month's mark. Written into storage that is reused from row to row, so a long
/// run of rows allocates nothing. The cells lie in column order, each followed by a comma, so a run of them is
/// already a piece of a CSV record. The due date and the status come from the payment book's data; without it
/// those two cells stay empty.
class SelSSP {
public:
    explicit SelSSP(const DataTempo* tempo = nullptr) : m_tempo(tempo) {}
    void isi(const PandanganSSP& p);
    /// The due date and status of the payment last filled in.
    const setoran::JatuhTempo& jatuhTempo() const { return m_jatuhTempo; }
    const StatusBayar& status() const { return m_status; }
    std::string_view operator[](KolomSSP k) const { return rentang(k, k); }
    /// Cells dari to sampai with the commas between them.
    std::string_view rentang(KolomSSP dari, KolomSSP sampai) const {
        const std::size_t mulai = m_mulai[static_cast<std::size_t>(dari)];
        return {m_isi.data() + mulai, m_akhir[static_cast<std::size_t>(sampai)] - mulai};
    }
    /// The cell holds a comma, a quote or a line break (only a text can), so CSV quotes it.
    bool perluKutip(KolomSSP k) const { return (m_kutip >> static_cast<unsigned>(k)) & 1U; }

private:
    inline void tambah(std::string_view teks);
    void tambahTeks(std::string_view tersimpan, KolomSSP k);
    void tutupSel(KolomSSP k);
    void isiTempo(const PandanganSSP& p);

    // Every stored text can triple when its invalid bytes become U+FFFD (687 bytes); the numbers, the proof and the
    // commas take some two hundred more.
    std::array<char, 1024> m_isi{};
    std::size_t m_ujung = 0;
    std::array<std::uint16_t, JumlahKolomSSP + 2> m_mulai{}; // where cell k starts
    std::array<std::uint16_t, JumlahKolomSSP + 1> m_akhir{}; // where it ends (at its comma)
    std::uint32_t m_kutip = 0;                               // bit k: cell k needs quoting
    std::string m_tempat;
    const DataTempo* m_tempo;
    TDataSSP m_rekaman; // the fields the rules read, reused from row to row
    setoran::JatuhTempo m_jatuhTempo;
    StatusBayar m_status;
};

/// Compact copies of what the rows of payments show (at most 339 of a record's 744 bytes), for rows that are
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
    static constexpr std::size_t Terbesar = 339; // the most one payment takes

    std::unique_ptr<char[]> m_isi; // left uninitialised: a page is touched only when something is stored in it
    std::size_t m_ukuran = 0;
    std::size_t m_kapasitas = 0;
};

/// Every cell of a payment record, as SelSSP writes them.
BarisTabelSSP BarisSSP(const std::uint8_t* rekaman, const DataTempo* tempo = nullptr);

/// What a column sorts by: a number for "No", "Tahun", "Bulan" (the month's number, 0 for none), "Nilai", "Bayar"
/// and "Status" (no status, paid, late by months, unpaid); the cell's text for the others (a "Tanggal Bayar" written
/// YYYY-MM-DD sorts by date as text does).
struct KunciUrut {
    double angka = 0; // NaN sorts below every number
    std::string teks;
};

/// The sort key of a payment record in column k (the due date and status need the payment book's data).
KunciUrut kunciUrut(const std::uint8_t* rekaman, KolomSSP k, const DataTempo* tempo = nullptr);
/// Whether a sorts before b in ascending order.
bool lebihKecil(const KunciUrut& a, const KunciUrut& b);

/// The sort keys of many payments in one column, kept compactly: a number each, or texts in one block with their
/// first bytes beside them. They order as lebihKecil() orders the keys of kunciUrut().
class KunciKolom {
public:
    /// The due date and status keys need the payment book's data.
    explicit KunciKolom(KolomSSP k = KolomSSP::No, const DataTempo* tempo = nullptr);
    KolomSSP kolom() const { return m_kolom; }
    std::size_t size() const { return m_kunci.size(); }
    /// n keys, each empty (0, or an empty text).
    void ubahUkuran(std::size_t n);
    /// n keys: those there stay, new ones are empty.
    void ubahUkuranTetap(std::size_t n) { m_kunci.resize(n); }
    /// Key i becomes the key of the payment record in the column / the number.
    void atur(std::size_t i, const std::uint8_t* rekaman);
    void aturAngka(std::size_t i, double angka);
    /// Moves key dari to place ke, the keys between shifting by one.
    void pindah(std::size_t dari, std::size_t ke);
    void hapus(std::size_t i);
    /// Key i becomes key urut[i].
    void susun(const std::vector<std::size_t>& urut);
    /// Whether key a sorts before key b in ascending order.
    bool lebihKecil(std::size_t a, std::size_t b) const;
    /// Sorts the key numbers in urut, all below size(), by their keys, ascending when naik, keeping the order of
    /// equal keys.
    void urutkan(std::vector<std::size_t>& urut, bool naik) const;
    KunciUrut kunci(std::size_t i) const;

private:
    std::string_view teks(std::size_t i) const;

    struct Kunci {
        double angka = 0;
        std::uint64_t awal = 0; // the text's first eight bytes, big-endian, zero past its end
        std::size_t mulai = 0;  // the text in m_teks
        std::uint32_t panjang = 0;
    };

    KolomSSP m_kolom;
    bool m_angka;
    const DataTempo* m_tempo;
    std::vector<Kunci> m_kunci;
    std::string m_teks;   // every text, one after another (a key set again leaves its old text behind)
    std::string m_tempat; // a text that decoding changed
};

} // namespace setoran

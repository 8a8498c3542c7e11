#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"
#include "store/TDataSSP.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// The filter text that stands for every code, in any letter case.
inline constexpr const char* Semua = "Semua";

/// The report window's messages, in the order of its checks.
inline constexpr const char* PesanTahunSalah = "Data Tahun Salah, isikan sesuai daftar";
inline constexpr const char* PesanTahunTerbalik = "Tahun awal lebih besar dari tahun akhir";
inline constexpr const char* PesanBulanSalah = "Data Tahun atau bulan Salah, isikan sesuai daftar";
inline constexpr const char* PesanAkunKosong = "Kode akun Pajak Kosong...";
inline constexpr const char* PesanJenisKosong = "Kode Jenis Setoran Pajak Kosong...";

/// The values offered by the report window's boxes, each once, in order of first appearance in the file.
struct PilihanLaporan {
    std::vector<std::int32_t> tahun;
    std::vector<std::string> kodeAkun;
    std::vector<std::string> kodeJenis;
};

/// Builds the choice lists from the document's payments in file order, as the "Laporan" menu does: the first
/// payment's values are always taken (an empty code or year 0 included); a later empty code or year 0 adds
/// nothing. One pass over the file, reading only the three fields.
PilihanLaporan BuatPilihan(Dokumen& dokumen);

/// Items of the year boxes: the years as decimal text, in ascending text order.
std::vector<std::string> ItemTahun(const std::vector<std::int32_t>& tahun);

/// Items of a code box: "Semua" first, then the codes in the given order.
std::vector<std::string> ItemKode(const std::vector<std::string>& kode);

/// A sum of amounts: exact whole rupiah while every amount is whole and the sum fits 64 bits, otherwise the
/// floating-point sum in the order the amounts were added. nilai always holds the floating-point sum.
struct Jumlah {
    bool bulat = true;
    std::int64_t rupiah = 0;
    double nilai = 0;

    /// Adds one stored amount.
    void tambah(double amount);
    /// The sum as a number: rupiah when exact, else nilai.
    double angka() const;
    /// The sum as plain digit text, as the tables show an amount before grouping.
    std::string teks() const;
};

/// The outcome of a total: either the message of the check that failed, or the payments and their sum.
struct Laporan {
    std::string pesan;                // the window's message; empty when the total was made
    std::vector<std::int32_t> posisi; // positions of the payments of the total in file order, once per filter test
                                      // that held
    Jumlah total;
    std::string teksTotal; // the total as Edit1 shows it, grouped in thousands
    // The late interest owed on the late payments of the total (hitungBunga), in whole rupiah, and why some of
    // it could not be reckoned (a month without a rate), each reason once.
    std::int64_t bunga = 0;
    std::vector<std::string> tanpaTarif;

    bool berhasil() const { return pesan.empty(); }
};

/// Which payments a total takes by their proof: all of them, or only those without an NTPN yet (not yet
/// proven paid).
enum class SaringNTPN { SemuaPembayaran, TanpaNTPN };

/// Which payments a total takes by their status: all, the late ones ("Terlambat") or the unpaid ones ("Belum
/// Bayar").
enum class SaringStatus { SemuaPembayaran, Terlambat, BelumBayar };

/// What a total needs of the payment book: its data, the status it is limited to, and the rate the user typed
/// (percent per month) for the months the rate table lacks.
struct AturanTempo {
    const DataTempo* tempo = nullptr;
    SaringStatus status = SaringStatus::SemuaPembayaran;
    std::optional<double> tarif;
};

/// Called for each payment a total adds, in order, with its position and its bytes while they are at hand.
using TiapPembayaranLaporan = std::function<void(std::int32_t posisi, const std::uint8_t* rekaman)>;

/// A total made as a pass over the file meets the payments, in file order, so it can ride on a pass made for
/// another end (the indexing of the file as it opens).
class HitungLaporan {
public:
    /// The yearly total of TotalTahunan, the monthly one of TotalBulanan: the box checks are made here, and a
    /// failed one leaves pesan() set and takes no payment.
    static HitungLaporan Tahunan(const std::string& dariTahun, const std::string& sampaiTahun,
                                 const std::string& kodeAkun, const std::string& kodeJenis, SaringNTPN ntpn);
    static HitungLaporan Bulanan(const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                                 const std::string& kodeJenis, SaringNTPN ntpn);

    /// Limits the total by status and reckons the interest owed, from the payment book's data.
    void aturTempo(const AturanTempo& aturan);

    /// The window's message of the check that failed; empty when the total can be made.
    const std::string& pesan() const { return m_laporan.pesan; }
    /// Adds the payment once per filter test that holds and says how many times that was.
    int tambah(std::int32_t posisi, const std::uint8_t* rekaman);
    /// The total of the payments added.
    Laporan selesai();

private:
    HitungLaporan() = default;
    void saring(const std::string& kodeAkun, const std::string& kodeJenis, SaringNTPN ntpn);
    /// The interest owed on the late payment p, whose due date m_sel holds; a month without a rate is noted.
    std::int64_t hitungBungaBaris(const PandanganSSP& p);

    Laporan m_laporan;
    std::function<bool(const std::uint8_t*)> m_ikut; // the year (and month) test
    std::string m_akun;
    std::string m_jenis;
    bool m_akunSemua = false;
    bool m_jenisSemua = false;
    bool m_tanpaNTPN = false;
    std::string m_tempatAkun;
    std::string m_tempatJenis;
    AturanTempo m_aturan;
    std::unique_ptr<SelSSP> m_sel; // reckons the due date and status; set with the payment book's data
};

/// Yearly total ("Total Pembayaran Tahunan") of the document's payments. The arguments are the texts of the boxes
/// "Dari Tahun", "s/d Tahun", "Kode Akun Pajak" and "Kode Jenis Setoran" as they stand. The box checks come
/// first; then one pass over the file decides from each record's bytes (IoError on failure). ntpn limits both
/// the payments and their sum.
Laporan TotalTahunan(Dokumen& dokumen, const std::string& dariTahun, const std::string& sampaiTahun,
                     const std::string& kodeAkun, const std::string& kodeJenis,
                     SaringNTPN ntpn = SaringNTPN::SemuaPembayaran, const TiapPembayaranLaporan& tiap = {},
                     const AturanTempo& tempo = {});

/// Monthly total ("Total Pembayaran Bulanan"), made like the yearly one; bulan must read "1" to "12" to match a
/// month.
Laporan TotalBulanan(Dokumen& dokumen, const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                     const std::string& kodeJenis, SaringNTPN ntpn = SaringNTPN::SemuaPembayaran,
                     const TiapPembayaranLaporan& tiap = {}, const AturanTempo& tempo = {});

/// The payment table's columns that the report table shows, in its order: those of a payment, then its proof,
/// its due date and its status.
inline constexpr std::array<KolomSSP, 17> KolomLaporan = {
    KolomSSP::No,         KolomSSP::Tahun,       KolomSSP::Bulan,   KolomSSP::Nilai,   KolomSSP::KodeAkun,
    KolomSSP::KodeJenis,  KolomSSP::Uraian,      KolomSSP::Uraian2, KolomSSP::Uraian3, KolomSSP::TTD,
    KolomSSP::Tanggal,    KolomSSP::KodeBilling, KolomSSP::NTPN,    KolomSSP::NTB,     KolomSSP::TanggalBayar,
    KolomSSP::JatuhTempo, KolomSSP::Status};
inline constexpr std::size_t JumlahKolomLaporan = KolomLaporan.size();

/// Titles of the report table's columns: "No", "Tahun", "Bulan", "Nilai", ..., "TTD", "Tanggal", "Kode Billing",
/// "NTPN", "NTB", "Tanggal Bayar", "Jatuh Tempo", "Status".
extern const std::array<const char*, JumlahKolomLaporan> JudulLaporan;

/// The report table's row for one payment record, each cell as the payment table shows it.
std::array<std::string, JumlahKolomLaporan> BarisLaporan(const std::uint8_t* rekaman, const DataTempo* tempo = nullptr);

} // namespace setoran

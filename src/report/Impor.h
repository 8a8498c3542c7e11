#pragma once

#include "dasar/Error.h"
#include "dokumen/Dokumen.h"
#include "dokumen/Tempo.h"
#include "store/TDataSSP.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// A table file that cannot be taken: its row as the file counts rows (the title row is 1; 0 when no row is to
/// blame), the title of the column at fault (empty when it is not one column) and why.
class GalatImpor : public Error {
public:
    GalatImpor(std::uint64_t baris, std::string kolom, const std::string& pesan);
    /// Several refused rows as one error with the place of the first: each row's text on a line of its own, those
    /// past the first BatasDitolakDisebut counted on a last line (lain of them).
    GalatImpor(const std::vector<GalatImpor>& ditolak, std::size_t lain);
    std::uint64_t baris() const { return m_baris; }
    const std::string& kolom() const { return m_kolom; }

private:
    std::uint64_t m_baris;
    std::string m_kolom;
};

/// One cell of a table file: its text and, for a workbook's number cell, its value (the text is then the number
/// in the general format, as the tables write amounts).
struct SelImpor {
    std::string teks;
    std::optional<double> angka;
};

// What one file may hold, so that a hostile one cannot take unbounded memory: the payments of a file are few and
// short, a table that reaches these is no table of payments.
inline constexpr std::size_t BatasSel = 64 * 1024;        // bytes of one cell
inline constexpr std::size_t BatasBaris = 1024 * 1024;    // bytes of the cells of one row
inline constexpr std::size_t BatasKolom = 16384;          // cells of one row, a workbook's columns A to XFD
inline constexpr std::uint64_t BatasBagian = 256 << 20;   // bytes of one part of a workbook once unpacked
inline constexpr std::size_t BatasTeksBersama = 64 << 20; // bytes of a workbook's shared texts
inline constexpr std::size_t BatasJumlahTeksBersama = 1 << 21;
inline constexpr std::uint64_t BatasTeksLembar = 256 << 20; // bytes of the texts of a worksheet's cells
inline constexpr std::size_t BatasIsiZip = 10000;           // parts of a workbook
inline constexpr int BatasKedalamanXml = 64;
inline constexpr std::uint64_t BatasTagXml =
    1 << 20; // bytes of one tag, its attributes included                // elements open at once in one part
inline constexpr std::size_t BatasDitolakDisebut = 20; // refused rows an error names; the others are counted
// Elements of one part: a sheet of 65,535 payments has some 4 million.
inline constexpr std::uint64_t BatasElemenXml = 6 << 20;

/// Called with each row of a table in file order: its number as the file counts rows, and its cells from the
/// first column on (a row may end before its last columns).
using TerimaBarisImpor = std::function<void(std::uint64_t baris, std::vector<SelImpor>& sel)>;

/// Reads CSV as the list and the export write it: cells separated by commas, quoted when they hold a comma, a
/// quote or a line break, quotes doubled, the apostrophe the writer adds before a text that looks like a formula
/// (SelCsvPerluApostrof) removed, records ended by CRLF; a byte order mark at the start and records ended
/// by LF or CR alone are taken too. The text comes in pieces of any size; each whole record goes to terima. Throws
/// GalatImpor for a quote out of place or a cell or row over its limit.
class PenguraiCsv {
public:
    explicit PenguraiCsv(TerimaBarisImpor terima) : m_terima(std::move(terima)) {}
    void umpan(std::string_view potongan);
    /// The end of the text: the last record, when it has no line break after it.
    void akhir();

private:
    enum class Keadaan { AwalSel, Polos, Kutip, SetelahKutip };

    void baca(std::string_view teks);
    void tambah(char c);
    void tutupSel();
    void tutupBaris();

    TerimaBarisImpor m_terima;
    Keadaan m_keadaan = Keadaan::AwalSel;
    bool m_awal = true;       // nothing read yet: a byte order mark may come
    bool m_setelahCr = false; // a record just ended at CR: an LF after it belongs to it
    std::string m_bom;        // the start of the text while it may still be a byte order mark
    std::uint64_t m_baris = 1;
    std::vector<SelImpor> m_sel;
    std::string m_isi;
    std::size_t m_ukuranBaris = 0;
};

/// Reads the first worksheet of an .xlsx workbook: shared and inline texts, numbers, booleans and formula
/// results; cells placed by their reference, so a row with cells left out has them empty. tanggal1904 is set
/// before the first row: the workbook counts days from 1904. Throws GalatImpor for a file that is no workbook, a
/// part over its limit or damaged XML, Error in a build without .xlsx.
void BacaXlsxImpor(const std::string& jalur, bool& tanggal1904, const TerimaBarisImpor& terima);

/// The date YYYY-MM-DD of a workbook's day number (its fraction, the time of day, left out); empty for a number
/// that is no date from 1 January 1900 (1904) to 31 December 9999.
std::string TanggalDariHari(double hari, bool tanggal1904);

/// A payment read from a table, with the row it came from.
struct PembayaranImpor {
    std::uint64_t baris = 0;
    TDataSSP data;
};

/// Payments read from a table, each encoded as it is read, so that a table of any length takes what its records
/// take: the records one after another, the row each came from, and the signers they name, each once, in the order
/// they first come.
class KelompokImpor {
public:
    /// Room for the most payments a data file numbers is set aside; only what is stored takes memory.
    KelompokImpor();
    void tambah(std::uint64_t baris, const TDataSSP& t);
    std::size_t size() const { return m_baris.size(); }
    bool empty() const { return m_baris.empty(); }
    /// Payment i, decoded again.
    PembayaranImpor operator[](std::size_t i) const;
    /// Payment i becomes t, which names the same signer.
    void ganti(std::size_t i, const TDataSSP& t);
    std::uint64_t baris(std::size_t i) const { return m_baris[i]; }
    std::uint16_t nomor(std::size_t i) const { return medan::Nomor(m_rekaman.data() + i * TDataSSP::Size); }
    const std::vector<std::string>& penandaTangan() const { return m_penandaTangan; }
    /// The records, for Dokumen::simpanKelompok().
    std::vector<std::uint8_t>& rekaman() { return m_rekaman; }

private:
    std::vector<std::uint8_t> m_rekaman;
    std::vector<std::uint64_t> m_baris;
    std::vector<std::string> m_penandaTangan;
    std::set<std::string> m_dilihat;
};

/// Reads a table of payments whose title row uses the titles of the payment table: columns are found by their
/// title, others are left alone; "No" is required; "Bulan" is made from the months and not read; the amount is
/// taken from "Bayar", else from "Nilai"; "Jatuh Tempo" (YYYY-MM-DD or a workbook's date) is read as the payment's
/// own due date and "Status" is not read. Rows with every cell empty are skipped. Every row is checked: a number
/// 1 to 65535 found in no other row, a whole year, a whole amount of at most 15 digits, months "1" or "0", texts
/// that fit their room in the data file, the proof of payment as the entry panel takes it. A row that fails is
/// refused and the rows after it are still checked; selesai() throws GalatImpor naming the refused rows, each with
/// its column and why. A title row or a file that cannot be read throws at once.
class PembacaImpor {
public:
    explicit PembacaImpor(bool tanggal1904 = false) : m_tanggal1904(tanggal1904) {}
    void terima(std::uint64_t baris, std::vector<SelImpor>& sel);
    /// The payments of the rows, in file order; throws GalatImpor when the table had no title row.
    KelompokImpor selesai();

private:
    void judul(std::uint64_t baris, const std::vector<SelImpor>& sel);
    TDataSSP pembayaran(std::uint64_t baris, const std::vector<SelImpor>& sel) const;

    bool m_tanggal1904;
    bool m_adaJudul = false;
    std::vector<int> m_kolom; // by column of the payment table, the cell that holds it; -1 when the file has none
    int m_kolomNilai = -1;    // the cell the amount is read from
    std::vector<std::uint64_t> m_barisNomor; // by payment number, the row that has it; 0 for none
    KelompokImpor m_hasil;
    std::vector<GalatImpor> m_ditolak; // the first refused rows
    std::size_t m_ditolakLain = 0;     // and how many more
};

/// Reads the file at jalur, a .csv or an .xlsx by its extension, with PembacaImpor. Throws IoError when it cannot
/// be read, GalatImpor for what PembacaImpor refuses, Error for another extension.
KelompokImpor BacaImpor(const std::string& jalur);

/// What an import wrote.
struct HasilImpor {
    std::size_t baru = 0;             // payments stored under a new number
    std::size_t ditimpa = 0;          // payments written over the stored one of their number
    std::size_t penandaTangan = 0;    // signers added to the list
    std::vector<std::uint16_t> nomor; // the numbers of the payments written, in the table's order
};

/// Added to the message of a write that failed during an import, which leaves the data file as it was.
inline constexpr const char* PesanTidakDiimpor = "; tidak ada pembayaran yang diimpor, file data tetap seperti semula.";

/// Stores the payments in the document by its save rule, all together or not at all (Dokumen::simpanKelompok): a
/// new number goes into the first free slot or is appended; a stored number is refused (GalatImpor naming the
/// row, before anything is written) unless timpa, when the payment is written over it as the edit question's "Ya"
/// writes it; each signer named by the payments joins the signer list unless listed. A failed write throws
/// IoError ending in PesanTidakDiimpor.
HasilImpor SimpanImpor(Dokumen& dokumen, KelompokImpor& pembayaran, bool timpa);
/// The same for payments given one by one.
HasilImpor SimpanImpor(Dokumen& dokumen, const std::vector<PembayaranImpor>& pembayaran, bool timpa);

/// How ImporDataSSP treats the payments whose number the data file holds already, those that look paid already and
/// the codes.
struct OpsiImpor {
    /// Asked with those numbers, in the table's order, whether the table's payments are written over them; when
    /// it is not given or says no, the import is refused, naming the first such row and saranTimpa.
    std::function<bool(const std::vector<std::uint16_t>& nomor)> timpa;
    /// What the user does to write over them, or what the refusal means, after the refusal's reason.
    std::string saranTimpa;
    /// Whether rows that look like a payment paid already (Ganda: like a stored payment, those an overwrite
    /// replaces left out, or like an earlier row) are imported too; otherwise the import is refused, listing them
    /// ("baris 3: No 7 sama dengan No 2: ..."), then saranGanda.
    bool izinkanGanda = false;
    std::string saranGanda;
    /// Whether the data file is there already: a stored number is then told before rows that repeat each other;
    /// otherwise those are refused before dokumen makes the file.
    bool dataAda = true;
    /// With the catalogue, a table's "Jatuh Tempo" stays the payment's own due date only where the catalogue gives
    /// its pair no rule (a tax bill or assessment, whose document gives it), and peringatan is told of each row of
    /// a retired pair ("baris 4: " and pesanKodeLama), whether the import goes on or not.
    const KatalogPajak* katalog = nullptr;
    std::function<void(const std::string&)> peringatan;
};

/// An import as the command line and the window run it, all or nothing: every row of the table file sumber is
/// read and checked (BacaImpor) and rows that repeat each other are refused before the data file is asked of
/// dokumen, then stored numbers and stored payments repeated are checked as opsi says, then the payments are stored
/// (SimpanImpor). A table that cannot be taken throws Error with sumber, the row, the column and why; a failed
/// write throws IoError ending in PesanTidakDiimpor.
HasilImpor ImporDataSSP(const std::string& sumber, const std::function<Dokumen&()>& dokumen, const OpsiImpor& opsi);

} // namespace setoran

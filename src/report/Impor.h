#pragma once

#include "dasar/Error.h"
#include "dokumen/Dokumen.h"
#include "dokumen/Tempo.h"
#include "store/TDataSSP.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// A table file that cannot be taken: its row as the file counts rows (the title row is 1; 0 when no row is to
/// blame), the title of the column at fault (empty when it is not one column) and why.
class GalatImpor : public Error {
public:
    GalatImpor(std::uint64_t baris, std::string kolom, const std::string& pesan);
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
inline constexpr std::size_t BatasIsiZip = 10000; // parts of a workbook
inline constexpr int BatasKedalamanXml = 64;      // elements open at once in one part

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

/// Reads a table of payments whose title row uses the titles of the payment table: columns are found by their
/// title, others are left alone; "No" is required; "Bulan" is made from the months and not read; the amount is
/// taken from "Bayar", else from "Nilai"; "Jatuh Tempo" (YYYY-MM-DD or a workbook's date) is read as the payment's
/// own due date and "Status" is not read. Rows with every cell empty are skipped. Every row is checked: a number
/// 1 to 65535 found in no other row, a whole year, a whole amount of at most 15 digits, months "1" or "0", texts
/// that fit their room in the data file, the proof of payment as the entry panel takes it. Throws GalatImpor for
/// the first row that fails, naming it and its column.
class PembacaImpor {
public:
    explicit PembacaImpor(bool tanggal1904 = false) : m_tanggal1904(tanggal1904) {}
    void terima(std::uint64_t baris, std::vector<SelImpor>& sel);
    /// The payments of the rows, in file order; throws GalatImpor when the table had no title row.
    std::vector<PembayaranImpor> selesai();

private:
    void judul(std::uint64_t baris, const std::vector<SelImpor>& sel);
    TDataSSP pembayaran(std::uint64_t baris, const std::vector<SelImpor>& sel) const;

    bool m_tanggal1904;
    bool m_adaJudul = false;
    std::vector<int> m_kolom; // by column of the payment table, the cell that holds it; -1 when the file has none
    int m_kolomNilai = -1;    // the cell the amount is read from
    std::vector<std::uint64_t> m_barisNomor; // by payment number, the row that has it; 0 for none
    std::vector<PembayaranImpor> m_hasil;
};

/// Reads the file at jalur, a .csv or an .xlsx by its extension, with PembacaImpor. Throws IoError when it cannot
/// be read, GalatImpor for what PembacaImpor refuses, Error for another extension.
std::vector<PembayaranImpor> BacaImpor(const std::string& jalur);

/// The rows that look like a payment paid already (Ganda): like one of the data file's payments tersimpan (those
/// an overwrite replaces left out) or like an earlier row. One line each, naming the row and the payment it
/// repeats: "baris 3: No 7 sama dengan No 2: ...".
std::vector<std::string> GandaImpor(const std::vector<TDataSSP>& tersimpan,
                                    const std::vector<PembayaranImpor>& pembayaran, bool timpa);

/// A table's "Jatuh Tempo" is kept as the payment's own due date only where the catalogue gives its pair no rule (a
/// tax bill or assessment, whose document gives it); elsewhere the rule's date stands, as the table showed it.
void SisakanJatuhTempoDokumen(std::vector<PembayaranImpor>& pembayaran, const KatalogPajak& katalog);

/// A warning for each row whose pair of codes the catalogue marks retired, naming the pair that replaces it:
/// "baris 4: kode 411128-419 sudah tidak berlaku; yang berlaku 411128-100 (PPh Final Dividen)".
std::vector<std::string> KodeLamaImpor(const std::vector<PembayaranImpor>& pembayaran, const KatalogPajak& katalog);

/// What an import wrote.
struct HasilImpor {
    std::size_t baru = 0;          // payments stored under a new number
    std::size_t ditimpa = 0;       // payments written over the stored one of their number
    std::size_t penandaTangan = 0; // signers added to the list
};

/// Added to the message of a write that failed during an import, which leaves the data file as it was.
inline constexpr const char* PesanTidakDiimpor = "; tidak ada pembayaran yang diimpor, file data tetap seperti semula.";

/// Refuses (GalatImpor naming the row) a payment whose number the document holds already, unless timpa.
void CekNomorImpor(const Dokumen& dokumen, const std::vector<PembayaranImpor>& pembayaran, bool timpa);

/// Stores the payments in the document by its save rule, all together or not at all (Dokumen::simpanKelompok): a
/// new number goes into the first free slot or is appended; a stored number is refused (GalatImpor naming the
/// row, before anything is written) unless timpa, when the payment is written over it as the edit question's "Ya"
/// writes it; each signer named by the payments joins the signer list unless listed. A failed write throws
/// IoError ending in PesanTidakDiimpor.
HasilImpor SimpanImpor(Dokumen& dokumen, const std::vector<PembayaranImpor>& pembayaran, bool timpa);

} // namespace setoran

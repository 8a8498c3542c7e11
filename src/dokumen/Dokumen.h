#pragma once

#include "dasar/Error.h"
#include "store/PenggantiBerkas.h"
#include "store/RecordFile.h"
#include "store/TDataSSP.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace setoran {

/// Another copy of the program holds the data file.
class FileDipakai : public IoError {
public:
    using IoError::IoError;
};

/// The data file can be read but not written (its permission, a read-only disk); it opens with Akses::BacaSaja.
class FileHanyaBaca : public IoError {
public:
    using IoError::IoError;
};

/// What a question keeps between asking and the answer: the record it asked about, as it was then.
struct Konfirmasi {
    std::int32_t posisi = -1;
    TDataSSP::Bytes asli{};
};

/// The outcome of a change to the data file.
struct Hasil {
    enum class Jenis {
        Tersimpan,       // written at posisi
        PerluKonfirmasi, // nothing written: the payment's number is stored, ask first (konfirmasi)
        TidakBerubah,    // nothing to write (a signer already listed, a payment already gone)
        Ditolak          // nothing written; pesan says why
    };
    Jenis jenis = Jenis::TidakBerubah;
    std::int32_t posisi = -1;
    bool baru = false; // Tersimpan: a new record (a free slot reused or appended), not an overwrite
    Konfirmasi konfirmasi;
    std::string pesan;

    bool tersimpan() const { return jenis == Jenis::Tersimpan; }
};

/// What a write or a new indexing changed, for the views of the file.
struct Perubahan {
    enum class Jenis {
        Pembayaran,      // a payment written at posisi; baru: a new record, not an overwrite
        PembayaranHapus, // the payment at posisi freed
        Segar,           // the file was indexed again (another program changed it, or many payments were stored)
        File,            // another data file is in use, or none (told by RuangKerja)
        WajibPajak,      // the taxpayer record
        PenandaTangan    // the signer list
    };
    Jenis jenis;
    std::int32_t posisi = -1;
    bool baru = false;
};

/// "Data SSP" changed between a question and its answer; the answer writes nothing.
inline constexpr const char* PesanBerubah =
    "Data SSP sudah berubah sejak pertanyaan dibuka, tidak ada yang diubah. Silakan ulangi.";
/// A write that stopped halfway was undone when the file was opened (Dokumen::dipulihkan()).
inline constexpr const char* PesanDipulihkan =
    "Penulisan terakhir ke file ini terhenti di tengah jalan; data SSP yang lama sudah dikembalikan.";
/// The journal of a stopped write no longer matched the file and was set aside (Dokumen::jurnalDisisihkan()).
std::string pesanJurnalDisisihkan(const std::string& jalur, const std::string& tempatJurnal);
/// A write to a file opened for reading only.
inline constexpr const char* PesanHanyaBaca = "File hanya dapat dibaca, tidak ada yang diubah.";

/// The open data file of one taxpayer, for as long as it is in use: one handle and an index of its records
/// built in one pass and kept current after every write. It applies the placement rules: a payment takes the
/// first free slot or is appended, the taxpayer record is overwritten in place, signers are appended once.
/// Before every write it notices a change made by another program (size or time of change) and indexes the
/// file again rather than write to a stale position. Records of unknown kinds are skipped and never reused.
class Dokumen {
public:
    enum class Akses {
        BacaTulis, // holds the file's lock; a second holder is refused with FileDipakai
        BacaSaja   // no lock, no writes
    };

    Dokumen();

    /// A payment record as a pass over the file meets it: its position and its bytes, valid during the call.
    using TiapPembayaran = std::function<void(std::int32_t posisi, const std::uint8_t* rekaman)>;

    /// Opens an existing data file and indexes it. For writing, a write that stopped halfway is undone first
    /// (dipulihkan()). Throws FileDipakai when another program holds it for writing, FileHanyaBaca when it can
    /// only be read, IoError when it cannot be opened or read (naming the cause). The indexing pass hands each
    /// payment to tiap, so a command that needs one pass over the payments reads the file only once.
    void buka(const std::string& jalur, Akses akses = Akses::BacaTulis, const TiapPembayaran& tiap = {});
    /// Creates the file, or empties an existing one once its lock is held, and opens it.
    void buat(const std::string& jalur);
    /// Opens the file for writing, created empty when no name is there, in one step: a file that exists, even one
    /// made a moment ago by another program, is opened as buka() opens it and keeps its records.
    void bukaAtauBuat(const std::string& jalur);
    /// Whether the last bukaAtauBuat() made the file.
    bool dibuat() const { return m_dibuat; }
    /// Whether the last opening put back the old bytes of a write that had stopped halfway (PesanDipulihkan).
    bool dipulihkan() const { return m_pemulihan.jenis == Jurnal::Pemulihan::Jenis::Dipulihkan; }
    /// Where the last opening set aside a journal that no longer matched the file; empty when it did not.
    const std::string& jurnalDisisihkan() const { return m_pemulihan.tempat; }

    /// Lets go of the file and its lock.
    void tutup() noexcept;
    bool terbuka() const { return m_file.isOpen(); }
    const std::string& jalur() const { return m_file.path(); }
    bool hanyaBaca() const { return m_akses == Akses::BacaSaja; }
    /// Counts the indexings of the file: a change means every position known before may be stale.
    std::uint64_t generasi() const { return m_generasi; }
    /// Indexes the file again when another program changed it; true when it did.
    bool segarkan();
    /// The one listener told of every change written through this document or found by segarkan(); an empty
    /// function stops telling.
    void dengarkan(std::function<void(const Perubahan&)> pendengar) { m_pendengar = std::move(pendengar); }

    // ---- payments ----

    std::int32_t jumlahPembayaran() const { return m_jumlahPembayaran; }
    /// Positions of every payment, highest number first, equal numbers in file order (UrutSSP).
    std::vector<std::int32_t> urutanNomor() const;
    /// The number of the payment at posisi, from the index.
    std::uint16_t nomorDi(std::int32_t posisi) const { return m_nomor.at(static_cast<std::size_t>(posisi)); }
    /// How many payments carry nomor.
    std::uint32_t jumlahNomor(std::uint16_t nomor) const { return m_pakaiNomor[nomor]; }
    /// One more than the highest payment number, 1 without payments (NomorBaru).
    std::int32_t NomorBaru();
    /// The record at posisi, decoded / as stored.
    TDataSSP baca(std::int32_t posisi);
    void bacaMentah(std::int32_t posisi, TDataSSP::Bytes& rekaman);
    /// Every payment in file order with its position and bytes, read in large blocks.
    void untukSetiapPembayaran(const TiapPembayaran& f);
    /// The question to ask before changing the first payment numbered nomor, if there is one.
    std::optional<Konfirmasi> cariPembayaran(std::uint16_t nomor);

    /// Stores a payment: Ditolak when it breaks a rule of cekPembayaran, PerluKonfirmasi when its number is
    /// stored already, otherwise it goes into the first free slot or is appended.
    Hasil simpanPembayaran(const TDataSSP& t);
    /// Stores payments and signers all together or not at all, as an import does. pembayaran holds encoded
    /// payment records one after another (their kind byte is set to a payment's); each is checked by
    /// cekPembayaran and no number may come twice. A stored number is Ditolak unless timpa, which writes over its
    /// first record as the edit question's "Ya" does; a new one takes a free slot, in file order, or is appended,
    /// where saving them one by one would put them; then each signer not listed yet is appended. Everything goes
    /// in one write under one journal entry: a failure (IoError) or a crash leaves the file as it was. jumlah
    /// counts what was written.
    struct JumlahKelompok {
        std::size_t baru = 0;
        std::size_t ditimpa = 0;
        std::size_t penandaTangan = 0;
    };
    Hasil simpanKelompok(std::vector<std::uint8_t>& pembayaran, bool timpa,
                         const std::vector<std::string>& penandaTangan, JumlahKelompok& jumlah);
    /// "Ya" to the edit question: writes t over the record asked about, if it is still as it was.
    Hasil timpaPembayaran(const Konfirmasi& k, const TDataSSP& t);
    /// "Ya" to the delete question: frees the record asked about (only its kind byte changes), if it is still
    /// as it was.
    Hasil hapusPembayaran(const Konfirmasi& k);

    // ---- taxpayer and signers ----

    /// The first taxpayer record.
    const std::optional<TDataSSP>& wajibPajak() const { return m_wajibPajak; }
    /// Overwrites the first taxpayer record, else appends; free slots are not reused. The taxpayer save rule
    /// (siapkanWajibPajak) comes first: Ditolak with its message when wp breaks it.
    Hasil simpanWajibPajak(TDataSSP wp);
    /// Signer names in file order, as lists show them.
    std::vector<std::string> penandaTangan() const;
    /// Appends a signer unless one has the same name, or the same name cut at the 30th byte as other writers
    /// cut: TidakBerubah then. A name longer than its box takes is Ditolak.
    Hasil tambahPenandaTangan(const std::string& nama);
    /// Frees the first signer whose listed name equals nama or nama cut to 30 bytes.
    Hasil hapusPenandaTangan(const std::string& nama);

private:
    struct TTD {
        std::int32_t posisi;
        std::string tersimpan; // the name's bytes as stored
    };

    void mulai(const std::string& jalur, Akses akses);
    void kunciDanPulihkan(bool kosongkan);
    void indeks(const TiapPembayaran& tiap = {});
    void lindungi();
    std::optional<Hasil> tolakTulis();
    void tulis(std::int32_t posisi, const TDataSSP::Bytes& rekaman);
    void catat(std::int32_t posisi, const std::uint8_t* rekaman);
    void lupakan(std::int32_t posisi);
    std::int32_t pertamaNomor(std::uint16_t nomor) const;
    /// The first free slot in file order, or the record count when there is none.
    std::int32_t kosongPertama();
    Hasil tersimpan(std::int32_t posisi, bool baru) const;
    void beritahu(Perubahan::Jenis jenis, std::int32_t posisi = -1, bool baru = false);
    bool samaDengan(const Konfirmasi& k);

    RecordFile m_file;
    std::unique_ptr<LindungiBerkas> m_lindung; // no output may replace the open file
    Akses m_akses = Akses::BacaTulis;
    Jurnal::Pemulihan m_pemulihan;
    bool m_dibuat = false;
    Berkas::Keadaan m_keadaan;
    std::uint64_t m_generasi = 0;

    std::vector<std::uint8_t> m_jenis;       // kind byte of every record
    std::vector<std::uint16_t> m_nomor;      // Nomor of every record (payments only)
    std::size_t m_kosongMulai = 0;           // no free slot lies before it
    std::vector<std::uint32_t> m_pakaiNomor; // payments per number
    std::int32_t m_jumlahPembayaran = 0;
    std::int32_t m_tertinggi = 0;
    std::int32_t m_posisiWP = -1;
    std::optional<TDataSSP> m_wajibPajak;
    std::vector<TTD> m_ttd;
    std::function<void(const Perubahan&)> m_pendengar;
};

} // namespace setoran

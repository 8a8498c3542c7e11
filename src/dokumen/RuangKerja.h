#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/Tempo.h"
#include "store/CodeFile.h"
#include "store/TSejarah.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace setoran {

/// A command that runs without a data file in use.
inline constexpr const char* PesanTanpaFile = "Belum ada file data yang dibuka.";
/// Asked when another copy of the program holds the file, after its name.
inline constexpr const char* PesanDipakai = " sedang dipakai program lain. Buka hanya untuk dibaca?";

/// How putting a data file in use went.
struct HasilBuka {
    enum class Jenis {
        Terbuka, // the file is in use; pesan, when not empty, is a note to show (opened for reading only, a write
                 // undone, a journal that no longer matched set aside)
        Dipakai, // nothing changed: another copy of the program holds the file, which pesan names and asks
                 // whether to open it for reading only
        Gagal    // nothing changed; pesan names the file and the cause
    };
    Jenis jenis = Jenis::Gagal;
    std::string pesan;

    bool terbuka() const { return jenis == Jenis::Terbuka; }
};

/// The working state of one run, without windows: the working folder, the data file in use (or none) under the
/// name the user chose, the history of used data files and the code file. The windows and the command line put
/// data files in use only through it, and its listeners hear of every change to the file in use and of every
/// switch to another file.
class RuangKerja {
public:
    /// Works in folder: it holds "sejarah.dsj", "Setor.kset", the stamp pictures and relative data file names.
    explicit RuangKerja(std::string folder);
    ~RuangKerja();
    RuangKerja(const RuangKerja&) = delete;
    RuangKerja& operator=(const RuangKerja&) = delete;

    const std::string& folder() const { return m_folder; }
    /// A file name as the program uses it: a relative name is relative to the folder.
    std::string jalur(const std::string& nama) const;

    // ---- the data file in use ----

    bool adaFile() const { return m_dok != nullptr; }
    /// The name the file in use was chosen by (shown in the caption, stored in the history), empty when none.
    const std::string& nama() const { return m_nama; }
    /// The file in use; throws Error(PesanTanpaFile) when there is none.
    Dokumen& dokumen() const;
    /// The file in use, shared, for an answer that comes later (a question); null when there is none.
    const std::shared_ptr<Dokumen>& dokumenBersama() const { return m_dok; }
    bool hanyaBaca() const { return m_dok && m_dok->hanyaBaca(); }
    /// Whether nama names the file in use.
    bool samaDenganFile(const std::string& nama) const;

    /// Puts the existing data file nama in use. For writing, Dipakai when another copy holds it; a file that can
    /// only be read opens for reading with a note. On Dipakai or Gagal the file in use stays.
    /// tiap, when given, gets every payment of the indexing pass (Dokumen::buka).
    HasilBuka buka(const std::string& nama, Dokumen::Akses akses = Dokumen::Akses::BacaTulis,
                   const Dokumen::TiapPembayaran& tiap = {});
    /// Creates nama empty, or empties it once its lock is held, and puts it in use.
    HasilBuka buat(const std::string& nama);
    /// Puts nama in use for writing, created empty when no name is there, in one step (Dokumen::bukaAtauBuat): an
    /// existing file, even one made meanwhile, keeps its records, and opens as buka() opens it.
    HasilBuka bukaAtauBuat(const std::string& nama);
    /// Copies the file in use whole to target, or not at all, and puts the copy in use under that name; the
    /// original is let go. A target another copy of the program holds is refused. The same file takes the name.
    HasilBuka simpanSebagai(const std::string& target);
    /// Lets go of the file in use: none is in use then.
    void tutup();

    // ---- the history and the code file ----

    /// The history, latest first; creates the file when missing and trims it (HistoryFile::Tampil1). pesan says
    /// why it could not be read, created or trimmed, empty when it could.
    std::vector<TSejarah> sejarah(std::string& pesan) const;
    /// Records the file in use in the history as used at sekarang; the message when it cannot, else empty.
    std::string catatSejarah(double sekarang) const;
    /// The code file "Setor.kset" of the folder.
    CodeFile fileKode() const;
    /// Makes the code file when it is missing, starting with the current pairs of the catalogue that muatTempo read
    /// (KatalogPajak::kini(), each description cut into its three lines); an existing file is never changed.
    void siapkanFileKode() const;

    // ---- the payment book's data ----

    /// Reads the holidays, the interest rates and the code catalogue (muatDataTempo): the copies shipped beside
    /// exeDir, the running program's folder, extended by those of the working folder.
    void muatTempo(const std::string& exeDir);
    /// What muatTempo read, its refused lines included; empty before it is called.
    const DataTempo& tempo() const { return m_tempo; }

    // ---- views ----

    /// Adds a listener, told of every change to the file in use and of Perubahan::Jenis::File.
    void dengarkan(std::function<void(const Perubahan&)> pendengar);

private:
    HasilBuka pakai(std::shared_ptr<Dokumen> dok, const std::string& nama, std::string catatan);
    /// Puts nama in use by bukaDengan, which opens a new document and gives a note to show, or throws. A file
    /// another copy holds gives Dipakai when tanyaBilaDipakai, else Gagal.
    HasilBuka ganti(const std::string& nama, const std::function<std::string(Dokumen&, const std::string&)>& bukaDengan,
                    bool tanyaBilaDipakai = true);
    void beritahu(const Perubahan& p) const;

    std::string m_folder;
    std::string m_nama;
    std::shared_ptr<Dokumen> m_dok;
    DataTempo m_tempo;
    std::vector<std::function<void(const Perubahan&)>> m_pendengar;
};

} // namespace setoran

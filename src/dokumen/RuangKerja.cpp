#include "dokumen/RuangKerja.h"

#include "store/HistoryFile.h"
#include "store/PenggantiBerkas.h"

#include <filesystem>

namespace setoran {

namespace {

namespace fs = std::filesystem;

HasilBuka gagal(const std::string& pesan) {
    return {HasilBuka::Jenis::Gagal, pesan};
}

} // namespace

RuangKerja::RuangKerja(std::string folder) : m_folder(std::move(folder)) {}

RuangKerja::~RuangKerja() {
    // A question still open may keep the document; it is no longer this state's to report.
    if (m_dok)
        m_dok->dengarkan({});
}

std::string RuangKerja::jalur(const std::string& nama) const {
    return (fs::u8path(m_folder) / fs::u8path(nama)).lexically_normal().make_preferred().u8string();
}

Dokumen& RuangKerja::dokumen() const {
    if (!m_dok)
        throw Error(PesanTanpaFile);
    return *m_dok;
}

bool RuangKerja::samaDenganFile(const std::string& nama) const {
    if (!m_dok)
        return false;
    const std::string lain = jalur(nama);
    if (lain == m_dok->jalur())
        return true;
    std::error_code ec;
    return fs::equivalent(fs::u8path(lain), fs::u8path(m_dok->jalur()), ec);
}

HasilBuka RuangKerja::pakai(std::shared_ptr<Dokumen> dok, const std::string& nama, std::string catatan) {
    if (m_dok)
        m_dok->dengarkan({});
    m_dok = std::move(dok);
    m_nama = nama;
    if (m_dok) {
        // Only the file in use is heard: an answer to a question about a file let go changes no view.
        m_dok->dengarkan([this](const Perubahan& p) { beritahu(p); });
        if (!m_dok->jurnalDisisihkan().empty())
            catatan = pesanJurnalDisisihkan(m_dok->jalur(), m_dok->jurnalDisisihkan()) +
                      (catatan.empty() ? "" : "\n" + catatan);
        else if (m_dok->dipulihkan() && catatan.empty())
            catatan = PesanDipulihkan;
    }
    beritahu(Perubahan{Perubahan::Jenis::File});
    return {HasilBuka::Jenis::Terbuka, std::move(catatan)};
}

namespace {

// Opens by buka, or for reading only when the file can only be read: its payments can still be read and printed;
// nothing asks, since writing is not possible anyway.
std::string bukaAtauBaca(Dokumen& dok, const std::string& jalur, const std::function<void()>& buka) {
    try {
        buka();
    } catch (const FileHanyaBaca&) {
        dok.buka(jalur, Dokumen::Akses::BacaSaja);
        return "File " + jalur + " hanya dapat dibaca, jadi dibuka hanya untuk dibaca: perubahan tidak dapat disimpan.";
    }
    return std::string();
}

} // namespace

HasilBuka RuangKerja::buka(const std::string& nama, Dokumen::Akses akses, const Dokumen::TiapPembayaran& tiap) {
    return ganti(nama, [akses, &tiap](Dokumen& dok, const std::string& jalur) {
        return bukaAtauBaca(dok, jalur, [&] { dok.buka(jalur, akses, tiap); });
    });
}

HasilBuka RuangKerja::buat(const std::string& nama) {
    // A file another copy holds cannot be emptied, nor read instead: that is a refusal, not a question.
    return ganti(
        nama,
        [](Dokumen& dok, const std::string& jalur) {
            dok.buat(jalur);
            return std::string();
        },
        false);
}

HasilBuka RuangKerja::bukaAtauBuat(const std::string& nama) {
    return ganti(nama, [](Dokumen& dok, const std::string& jalur) {
        return bukaAtauBaca(dok, jalur, [&] { dok.bukaAtauBuat(jalur); });
    });
}

HasilBuka RuangKerja::ganti(const std::string& nama,
                            const std::function<std::string(Dokumen&, const std::string&)>& bukaDengan,
                            bool tanyaBilaDipakai) {
    // The new file is opened and indexed before the one in use is let go. The file in use holds its own lock: it
    // is let go first, and taken back when the file cannot be put in use again.
    auto dok = std::make_shared<Dokumen>();
    const bool diPakai = samaDenganFile(nama);
    if (diPakai)
        m_dok->tutup();
    std::string catatan;
    try {
        catatan = bukaDengan(*dok, jalur(nama));
    } catch (const Error& e) {
        if (diPakai) {
            try {
                m_dok->buka(m_dok->jalur(), m_dok->hanyaBaca() ? Dokumen::Akses::BacaSaja : Dokumen::Akses::BacaTulis);
            } catch (const Error&) {
                tutup();
            }
        }
        if (tanyaBilaDipakai && dynamic_cast<const FileDipakai*>(&e))
            return {HasilBuka::Jenis::Dipakai, "File " + jalur(nama) + PesanDipakai};
        return gagal(e.what());
    }
    return pakai(std::move(dok), nama, std::move(catatan));
}

HasilBuka RuangKerja::simpanSebagai(const std::string& target) {
    std::error_code ec;
    if (!m_dok || !fs::exists(fs::u8path(m_dok->jalur()), ec))
        return gagal(std::string("File data tidak ada") + (m_dok ? ": " + m_dok->jalur() : std::string()));
    if (samaDenganFile(target)) {
        m_nama = target;
        beritahu(Perubahan{Perubahan::Jenis::File});
        return {HasilBuka::Jenis::Terbuka, {}};
    }
    const std::string tujuan = jalur(target);
    auto salinan = std::make_shared<Dokumen>();
    try {
        // An existing target is locked before it is replaced, so a file another copy of the program holds is
        // refused rather than overwritten under it.
        if (fs::exists(fs::u8path(tujuan), ec))
            salinan->buka(tujuan);
#ifdef _WIN32
        // Windows replaces no file that is open, under this program's own handle either: the lock has told that no
        // other copy holds it, and it is let go just before the copy takes its place.
        salinan->tutup();
#endif
        // Whole or not at all: a full disk leaves the old target as it was.
        salinBerkas(m_dok->jalur(), tujuan);
        // The handle held until now is on the file the copy replaced.
        salinan->tutup();
        salinan->buka(tujuan);
    } catch (const Error& e) {
        return gagal(e.what());
    }
    return pakai(std::move(salinan), target, {});
}

void RuangKerja::tutup() {
    pakai(nullptr, {}, {});
}

std::vector<TSejarah> RuangKerja::sejarah(std::string& pesan) const {
    try {
        HistoryFile file(fs::u8path(m_folder).make_preferred().u8string());
        std::vector<TSejarah> daftar = file.Tampil1();
        pesan = file.pesanTulis();
        return daftar;
    } catch (const Error& e) {
        pesan = e.what();
        return {};
    }
}

std::string RuangKerja::catatSejarah(double sekarang) const {
    try {
        HistoryFile(fs::u8path(m_folder).make_preferred().u8string()).simpanhis(m_nama, sekarang);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

CodeFile RuangKerja::fileKode() const {
    return CodeFile(jalur(CodeFile::FileName));
}

void RuangKerja::siapkanFileKode() const {
    std::vector<TKodeSetor> awal;
    for (const KatalogPajak::Pasangan& p : m_tempo.katalog.kini()) {
        TKodeSetor k;
        k.KodeAkun = p.akun;
        k.KodeJenis = p.jenis;
        auto baris = barisUraian(p.uraian);
        k.Uraian1 = std::move(baris[0]);
        k.Uraian2 = std::move(baris[1]);
        k.Uraian3 = std::move(baris[2]);
        awal.push_back(std::move(k));
    }
    fileKode().ensureExists(awal);
}

void RuangKerja::muatTempo(const std::string& exeDir) {
    m_tempo = muatDataTempo(exeDir, m_folder);
}

void RuangKerja::dengarkan(std::function<void(const Perubahan&)> pendengar) {
    m_pendengar.push_back(std::move(pendengar));
}

void RuangKerja::beritahu(const Perubahan& p) const {
    for (const auto& f : m_pendengar)
        f(p);
}

} // namespace setoran

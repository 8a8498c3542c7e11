/*
 * Writes a replacement for a file into a freshly created file beside it, and renames that file
 * over the target only once every byte is written, flushed and closed. The constructor refuses
 * targets that are neither regular files nor links. For outputs it also refuses the program's own
 * extensions, read-only files and any file registered by a live LindungiBerkas, kept in a
 * process-wide list under a mutex. tulis() gathers bytes in a buffer that kirim() writes at a
 * running offset. selesai() must come last; a destructor reached without it removes the new file.
 */
#include "store/PenggantiBerkas.h"

#include "dasar/Error.h"
#include "store/SebabSistem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

namespace setoran {

namespace {

namespace fs = std::filesystem;

// tulis() flushes once the buffer holds at least this much, so each disk write except the last is
// 64 KiB or more, larger when one append is large.
constexpr std::size_t Tampung = 64 * 1024;

// Never destroyed: a document kept in a static object lets go of its file after function statics made later
// would be gone.
std::mutex& kunciLindung() {
    static auto* m = new std::mutex;
    return *m;
}

// A file marked twice appears twice, and each LindungiBerkas destructor removes one entry, so the
// file stays marked until the last marker goes.
std::vector<Berkas::Identitas>& dilindungi() {
    static auto* daftar = new std::vector<Berkas::Identitas>;
    return *daftar;
}

bool terlindung(const Berkas::Identitas& id) {
    const std::lock_guard<std::mutex> kunci(kunciLindung());
    const auto& d = dilindungi();
    return std::find(d.begin(), d.end(), id) != d.end();
}

// The program's own kinds of file, whatever the letter case.
bool namaMilikProgram(const std::string& jalur) {
    // Only the last extension counts, lower-cased by hand in ASCII: "Data.DSSP" gives ".dssp" and
    // is refused, while "a.dssp.pdf" gives ".pdf".
    std::string ujung = fs::u8path(jalur).extension().u8string();
    std::transform(ujung.begin(), ujung.end(), ujung.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return ujung == ".dssp" || ujung == ".dsj" || ujung == ".kset";
}

[[noreturn]] void tolak(const std::string& tujuan, const char* alasan) {
    throw IoError("Berkas " + tujuan + " " + alasan + ", tidak ditimpa.");
}

} // namespace

LindungiBerkas::LindungiBerkas(const Berkas::Identitas& identitas) : m_identitas(identitas) {
    const std::lock_guard<std::mutex> kunci(kunciLindung());
    dilindungi().push_back(m_identitas);
}

LindungiBerkas::~LindungiBerkas() {
    const std::lock_guard<std::mutex> kunci(kunciLindung());
    auto& d = dilindungi();
    d.erase(std::find(d.begin(), d.end(), m_identitas));
}

PenggantiBerkas::PenggantiBerkas(std::string tujuan, Jenis jenis) : m_tujuan(std::move(tujuan)) {
    const fs::path jalur = fs::u8path(m_tujuan);
    m_folder = jalur.has_parent_path() ? jalur.parent_path().u8string() : std::string(".");

    if (jenis == Jenis::Keluaran && namaMilikProgram(m_tujuan))
        tolak(m_tujuan, "adalah file milik program (.dssp, .dsj atau .kset)");
    Berkas::Nama nama;
    if (!m_berkas.lihat(m_tujuan, nama))
        gagal(m_berkas.sebab());
    switch (nama.jenis) {
    case Berkas::Nama::Jenis::TidakAda:
    case Berkas::Nama::Jenis::Tautan: // the link is replaced, its target stays as it is
        break;
    case Berkas::Nama::Jenis::Lain:
        tolak(m_tujuan, SebabBukanBerkasBiasa);
    case Berkas::Nama::Jenis::Biasa:
        // Only outputs get these checks, so an existing regular file of the program's own kind is
        // replaced whatever its permission bits.
        if (jenis == Jenis::Keluaran) {
            if (terlindung(nama.identitas))
                tolak(m_tujuan, "adalah file data yang sedang dibuka");
            // No write bit at all counts even for a user the system lets write anything.
            if ((nama.izin & 0222) == 0 || !m_berkas.bolehDitulis(m_tujuan))
                tolak(m_tujuan, "hanya dapat dibaca");
        }
        // selesai() gives the new file these bits before the rename, so the replacement keeps the
        // target's permissions; a missing target or a link leaves the new file's own mode.
        m_pakaiIzin = true;
        m_izin = nama.izin;
        break;
    }

    // Draws random names until buatBaru creates one that did not exist. A taken name (EEXIST)
    // tries again, for at most 101 tries (coba 0 to 100), and any other error stops at once.
    std::random_device acak;
    for (int coba = 0;; ++coba) {
        m_sementara = (fs::u8path(m_folder) / (".setoran-" + std::to_string(acak()) + ".tmp")).u8string();
        if (m_berkas.buatBaru(m_sementara, 0666))
            break;
        if (coba == 100 || m_berkas.sebab() != sebabSistem(EEXIST)) {
            m_sementara.clear();
            gagal(m_berkas.sebab());
        }
    }
}

PenggantiBerkas::~PenggantiBerkas() {
    // After selesai() the temporary name already is the target, so removing it would delete the
    // new file.
    if (m_selesai || m_sementara.empty())
        return;
    m_berkas.tutup();
    m_berkas.hapusNama(m_sementara);
}

void PenggantiBerkas::gagal(const std::string& sebab) const {
    throw IoError("Gagal menulis berkas " + m_tujuan + ": " + sebab);
}

// The buffer is cleared and the offset advanced only after a successful write, because gagal
// throws.
void PenggantiBerkas::kirim() {
    if (m_tampung.empty())
        return;
    if (!m_berkas.tulis(m_tampung.data(), m_tampung.size(), m_posisi))
        gagal(m_berkas.sebab());
    m_posisi += static_cast<std::int64_t>(m_tampung.size());
    m_tampung.clear();
}

void PenggantiBerkas::tulis(const void* data, std::size_t panjang) {
    m_tampung.append(static_cast<const char*>(data), panjang);
    if (m_tampung.size() >= Tampung)
        kirim();
}

void PenggantiBerkas::selesai(bool sinkronFolder) {
    kirim();
    // The data is flushed and the bits set before the rename, so the target's name never points at
    // an incomplete file. A failure at any step throws and leaves the new file for the destructor
    // to remove.
    if (!m_berkas.sinkron() || (m_pakaiIzin && !m_berkas.aturIzin(m_izin)) || !m_berkas.tutupDanPeriksa() ||
        !m_berkas.gantiNama(m_sementara, m_tujuan))
        gagal(m_berkas.sebab());
    m_selesai = true;
    // The rename is done; a folder that cannot be flushed leaves it to the system's own time.
    if (sinkronFolder)
        m_berkas.sinkronFolder(m_folder);
}

void salinBerkas(const std::string& sumber, const std::string& tujuan) {
    Berkas asal;
    if (!asal.buka(sumber, Berkas::Mode::BacaSaja))
        throw IoError("File tidak dapat dibuka: " + sumber + ": " + asal.sebab());
    // MilikProgram lets the target carry the program's own extensions, which Keluaran would
    // refuse.
    PenggantiBerkas salinan(tujuan, PenggantiBerkas::Jenis::MilikProgram);
    std::vector<char> blok(Tampung);
    for (std::int64_t posisi = 0;;) {
        // Reads at explicit offsets until a read returns 0; a short read simply continues from
        // where it ended.
        const std::int64_t n = asal.baca(blok.data(), blok.size(), posisi);
        if (n < 0)
            throw IoError("File tidak dapat dibaca: " + sumber + ": " + asal.sebab());
        if (n == 0)
            break;
        salinan.tulis(blok.data(), static_cast<std::size_t>(n));
        posisi += n;
    }
    salinan.selesai();
}

} // namespace setoran

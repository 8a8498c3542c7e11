#include "dokumen/Dokumen.h"

#include "dokumen/Aturan.h"

#include "store/FixedString.h"
#include "store/SebabSistem.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace setoran {

namespace {

constexpr std::size_t Ukuran = TDataSSP::Size;
constexpr std::size_t RuangNamaTTD = 30;
// Records read at once by a pass over the file: about a megabyte.
constexpr std::int32_t Blok = 1408;

Hasil ditolak(const std::string& pesan) {
    Hasil h;
    h.jenis = Hasil::Jenis::Ditolak;
    h.pesan = pesan;
    return h;
}

void cekPosisi(const RecordFile& file, std::int32_t posisi, std::int32_t jumlah) {
    if (posisi < 0 || posisi >= jumlah)
        throw IoError("Posisi rekaman di luar file: " + file.path());
}

} // namespace

Dokumen::Dokumen() : m_file(TDataSSP::Size), m_pakaiNomor(65536, 0) {}

std::string pesanJurnalDisisihkan(const std::string& jalur, const std::string& tempatJurnal) {
    return "Penulisan terakhir ke file " + jalur +
           " pernah terhenti, tetapi file itu sudah diubah sesudahnya sehingga tidak cocok lagi dengan jurnalnya: "
           "file dibiarkan seperti adanya, dan jurnalnya disimpan sebagai " +
           tempatJurnal + ".";
}

void Dokumen::mulai(const std::string& jalur, Akses akses) {
    tutup();
    m_file.assign(jalur);
    m_akses = akses;
    m_pemulihan = {};
    m_dibuat = false;
}

void Dokumen::buka(const std::string& jalur, Akses akses, const TiapPembayaran& tiap) {
    mulai(jalur, akses);
    if (akses == Akses::BacaSaja) {
        m_file.openReadOnly();
    } else {
        try {
            m_file.reopen();
        } catch (const IoError& e) {
            // Readable but not writable: the caller may open it for reading.
            Berkas baca;
            if (baca.buka(jalur, Berkas::Mode::BacaSaja))
                throw FileHanyaBaca(std::string("File hanya dapat dibaca: ") + e.what());
            throw;
        }
        kunciDanPulihkan(false);
    }
    lindungi();
    indeks(tiap);
}

void Dokumen::buat(const std::string& jalur) {
    mulai(jalur, Akses::BacaTulis);
    Berkas& berkas = m_file.berkas();
    if (!berkas.buka(jalur, Berkas::Mode::Buat))
        throw IoError("File tidak dapat dibuat: " + jalur + ": " + berkas.sebab());
    kunciDanPulihkan(true);
    lindungi();
    indeks();
}

void Dokumen::bukaAtauBuat(const std::string& jalur) {
    for (int coba = 0;; ++coba) {
        mulai(jalur, Akses::BacaTulis);
        // Made only where no name is, in the same call that opens it: a file another program makes meanwhile is
        // never emptied.
        Berkas& berkas = m_file.berkas();
        if (berkas.buka(jalur, Berkas::Mode::BuatBaru)) {
            m_dibuat = true;
            kunciDanPulihkan(false);
            lindungi();
            indeks();
            return;
        }
        if (berkas.sebab() != sebabSistem(EEXIST))
            throw IoError("File tidak dapat dibuat: " + jalur + ": " + berkas.sebab());
        try {
            buka(jalur);
            return;
        } catch (const IoError&) {
            // Removed between the two steps: made anew then.
            Berkas::Nama nama;
            if (coba >= 3 || !berkas.lihat(jalur, nama) || nama.jenis != Berkas::Nama::Jenis::TidakAda)
                throw;
        }
    }
}

// The file is open for writing: its lock, then a journal left over is settled (its records may be about to go,
// or be kept, either way), then the emptying.
void Dokumen::kunciDanPulihkan(bool kosongkan) {
    Berkas& berkas = m_file.berkas();
    const Berkas::Kunci kunci = berkas.kunci();
    const auto gagal = [&](const char* langkah) {
        const std::string sebab = berkas.sebab();
        m_file.close();
        throw IoError(std::string(langkah) + ": " + jalur() + ": " + sebab);
    };
    if (kunci == Berkas::Kunci::Dipakai) {
        m_file.close();
        throw FileDipakai("File sedang dipakai program lain: " + jalur());
    }
    if (kunci != Berkas::Kunci::Dapat)
        gagal("File tidak dapat dikunci");
    m_file.pakaiJurnal();
    try {
        m_pemulihan = m_file.pulihkanJurnal();
    } catch (...) {
        m_file.close();
        throw;
    }
    if (kosongkan) {
        if (!berkas.potong(0) || !berkas.sinkron())
            gagal("File tidak dapat dibuat");
        m_pemulihan = {};
    }
}

void Dokumen::tutup() noexcept {
    m_lindung.reset();
    m_file.close();
}

void Dokumen::lindungi() {
    Berkas::Identitas id;
    if (!m_file.berkas().identitas(id)) {
        const std::string sebab = m_file.berkas().sebab();
        m_file.close();
        throw IoError("File tidak dapat dibaca: " + jalur() + ": " + sebab);
    }
    m_lindung = std::make_unique<LindungiBerkas>(id);
}

void Dokumen::indeks(const TiapPembayaran& tiap) {
    const std::int32_t n = m_file.count();
    m_jenis.assign(static_cast<std::size_t>(n), TipeKosong);
    m_nomor.assign(static_cast<std::size_t>(n), 0);
    m_kosongMulai = 0;
    std::fill(m_pakaiNomor.begin(), m_pakaiNomor.end(), 0);
    m_jumlahPembayaran = 0;
    m_tertinggi = 0;
    m_posisiWP = -1;
    m_wajibPajak.reset();
    m_ttd.clear();

    std::vector<std::uint8_t> blok(static_cast<std::size_t>(std::min(n, Blok)) * Ukuran);
    for (std::int32_t awal = 0; awal < n; awal += Blok) {
        const std::int32_t banyak = std::min(Blok, n - awal);
        m_file.readAt(awal, blok.data(), banyak);
        for (std::int32_t i = 0; i < banyak; ++i) {
            const std::int32_t posisi = awal + i;
            const std::uint8_t* rekaman = blok.data() + static_cast<std::size_t>(i) * Ukuran;
            m_jenis[static_cast<std::size_t>(posisi)] = rekaman[0];
            catat(posisi, rekaman);
            if (tiap && rekaman[0] == TipeSSP)
                tiap(posisi, rekaman);
        }
    }
    if (!m_file.berkas().keadaan(m_keadaan))
        throw IoError("File tidak dapat dibaca: " + jalur());
    ++m_generasi;
}

// Adds record posisi, whose kind is already in m_jenis, to the index.
void Dokumen::catat(std::int32_t posisi, const std::uint8_t* rekaman) {
    const auto i = static_cast<std::size_t>(posisi);
    switch (m_jenis[i]) {
    case TipeKosong:
        m_kosongMulai = std::min(m_kosongMulai, i);
        break;
    case TipeSSP: {
        const std::uint16_t nomor = medan::Nomor(rekaman);
        m_nomor[i] = nomor;
        ++m_pakaiNomor[nomor];
        ++m_jumlahPembayaran;
        m_tertinggi = std::max<std::int32_t>(m_tertinggi, nomor);
        break;
    }
    case TipeWP:
        if (m_posisiWP < 0 || posisi <= m_posisiWP) {
            m_posisiWP = posisi;
            m_wajibPajak = TDataSSP::decode(rekaman);
        }
        break;
    case TipeTTD: {
        const std::string_view nama = medan::NamaTTD(rekaman);
        const auto tempat = std::lower_bound(m_ttd.begin(), m_ttd.end(), posisi,
                                             [](const TTD& a, std::int32_t p) { return a.posisi < p; });
        m_ttd.insert(tempat, TTD{posisi, std::string(nama)});
        break;
    }
    default:
        break;
    }
}

// Takes record posisi out of the index, before it is overwritten.
void Dokumen::lupakan(std::int32_t posisi) {
    const auto i = static_cast<std::size_t>(posisi);
    switch (m_jenis[i]) {
    case TipeSSP: {
        const std::uint16_t nomor = m_nomor[i];
        --m_pakaiNomor[nomor];
        --m_jumlahPembayaran;
        while (m_tertinggi > 0 && m_pakaiNomor[static_cast<std::size_t>(m_tertinggi)] == 0)
            --m_tertinggi;
        break;
    }
    case TipeWP:
        if (posisi == m_posisiWP) {
            m_posisiWP = -1;
            m_wajibPajak.reset();
            // A later taxpayer record, if any, becomes the first.
            for (std::int32_t p = posisi + 1; p < static_cast<std::int32_t>(m_jenis.size()); ++p) {
                if (m_jenis[static_cast<std::size_t>(p)] == TipeWP) {
                    m_posisiWP = p;
                    m_wajibPajak = baca(p);
                    break;
                }
            }
        }
        break;
    case TipeTTD:
        m_ttd.erase(std::remove_if(m_ttd.begin(), m_ttd.end(), [posisi](const TTD& t) { return t.posisi == posisi; }),
                    m_ttd.end());
        break;
    default:
        break;
    }
}

bool Dokumen::segarkan() {
    if (!m_file.berkas().masihDi(jalur())) {
        // Removed, or replaced by another file of the same name: what is written must reach the name.
        buka(jalur(), m_akses);
        beritahu(Perubahan::Jenis::Segar);
        return true;
    }
    Berkas::Keadaan sekarang;
    if (!m_file.berkas().keadaan(sekarang))
        throw IoError("File tidak dapat dibaca: " + jalur());
    if (sekarang == m_keadaan)
        return false;
    indeks();
    beritahu(Perubahan::Jenis::Segar);
    return true;
}

std::optional<Hasil> Dokumen::tolakTulis() {
    if (!m_file.isOpen())
        throw IoError("File belum dibuka");
    if (m_akses == Akses::BacaSaja)
        return ditolak(PesanHanyaBaca);
    segarkan();
    return std::nullopt;
}

void Dokumen::tulis(std::int32_t posisi, const TDataSSP::Bytes& rekaman) {
    const auto jumlah = static_cast<std::int32_t>(m_jenis.size());
    // The record leaves the index first: a failed write has put the old bytes back, and the index is built
    // again from the file.
    if (posisi < jumlah)
        lupakan(posisi);
    try {
        m_file.writeAt(posisi, rekaman.data());
    } catch (...) {
        indeks();
        throw;
    }
    if (posisi == jumlah) {
        m_jenis.push_back(TipeKosong);
        m_nomor.push_back(0);
    }
    m_jenis[static_cast<std::size_t>(posisi)] = rekaman[0];
    catat(posisi, rekaman.data());
    if (!m_file.berkas().keadaan(m_keadaan))
        throw IoError("File tidak dapat dibaca: " + jalur());
}

std::int32_t Dokumen::kosongPertama() {
    const auto i = std::find(m_jenis.begin() + static_cast<std::ptrdiff_t>(m_kosongMulai), m_jenis.end(), TipeKosong);
    m_kosongMulai = static_cast<std::size_t>(i - m_jenis.begin());
    return static_cast<std::int32_t>(m_kosongMulai);
}

void Dokumen::beritahu(Perubahan::Jenis jenis, std::int32_t posisi, bool baru) {
    if (m_pendengar)
        m_pendengar(Perubahan{jenis, posisi, baru});
}

Hasil Dokumen::tersimpan(std::int32_t posisi, bool baru) const {
    Hasil h;
    h.jenis = Hasil::Jenis::Tersimpan;
    h.posisi = posisi;
    h.baru = baru;
    return h;
}

std::int32_t Dokumen::pertamaNomor(std::uint16_t nomor) const {
    if (m_pakaiNomor[nomor] == 0)
        return -1;
    for (std::size_t i = 0; i < m_jenis.size(); ++i)
        if (m_jenis[i] == TipeSSP && m_nomor[i] == nomor)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::vector<std::int32_t> Dokumen::urutanNomor() const {
    // Counting sort on the number, walked from the highest down; positions come in file order.
    std::vector<std::int32_t> mulai(65537, 0);
    for (std::size_t i = 0; i < m_jenis.size(); ++i)
        if (m_jenis[i] == TipeSSP)
            ++mulai[65535 - static_cast<std::size_t>(m_nomor[i]) + 1];
    for (std::size_t k = 1; k < mulai.size(); ++k)
        mulai[k] += mulai[k - 1];
    std::vector<std::int32_t> urut(static_cast<std::size_t>(m_jumlahPembayaran));
    for (std::size_t i = 0; i < m_jenis.size(); ++i)
        if (m_jenis[i] == TipeSSP)
            urut[static_cast<std::size_t>(mulai[65535 - static_cast<std::size_t>(m_nomor[i])]++)] =
                static_cast<std::int32_t>(i);
    return urut;
}

std::int32_t Dokumen::NomorBaru() {
    if (m_file.isOpen())
        segarkan();
    return m_tertinggi + 1;
}

void Dokumen::bacaMentah(std::int32_t posisi, TDataSSP::Bytes& rekaman) {
    cekPosisi(m_file, posisi, static_cast<std::int32_t>(m_jenis.size()));
    m_file.readAt(posisi, rekaman.data());
}

TDataSSP Dokumen::baca(std::int32_t posisi) {
    TDataSSP::Bytes rekaman;
    bacaMentah(posisi, rekaman);
    return TDataSSP::decode(rekaman.data());
}

void Dokumen::untukSetiapPembayaran(const TiapPembayaran& f) {
    const auto n = static_cast<std::int32_t>(m_jenis.size());
    std::vector<std::uint8_t> blok(static_cast<std::size_t>(std::min(n, Blok)) * Ukuran);
    for (std::int32_t awal = 0; awal < n; awal += Blok) {
        const std::int32_t banyak = std::min(Blok, n - awal);
        m_file.readAt(awal, blok.data(), banyak);
        for (std::int32_t i = 0; i < banyak; ++i) {
            const std::uint8_t* rekaman = blok.data() + static_cast<std::size_t>(i) * Ukuran;
            if (rekaman[0] == TipeSSP)
                f(awal + i, rekaman);
        }
    }
}

std::optional<Konfirmasi> Dokumen::cariPembayaran(std::uint16_t nomor) {
    const std::int32_t posisi = pertamaNomor(nomor);
    if (posisi < 0)
        return std::nullopt;
    Konfirmasi k;
    k.posisi = posisi;
    bacaMentah(posisi, k.asli);
    return k;
}

bool Dokumen::samaDengan(const Konfirmasi& k) {
    if (k.posisi < 0 || k.posisi >= static_cast<std::int32_t>(m_jenis.size()))
        return false;
    TDataSSP::Bytes sekarang;
    m_file.readAt(k.posisi, sekarang.data());
    return sekarang == k.asli;
}

Hasil Dokumen::simpanPembayaran(const TDataSSP& t) {
    if (auto tolak = tolakTulis())
        return *tolak;
    if (const Temuan salah = cekPembayaran(t); salah.ada())
        return ditolak(salah.pesan);
    TDataSSP rekaman = t;
    rekaman.Tipe = TipeSSP;
    if (const auto k = cariPembayaran(rekaman.Nomor)) {
        Hasil h;
        h.jenis = Hasil::Jenis::PerluKonfirmasi;
        h.posisi = k->posisi;
        h.konfirmasi = *k;
        return h;
    }
    const std::int32_t posisi = kosongPertama();
    tulis(posisi, rekaman.encode());
    beritahu(Perubahan::Jenis::Pembayaran, posisi, true);
    return tersimpan(posisi, true);
}

Hasil Dokumen::simpanKelompok(std::vector<std::uint8_t>& pembayaran, bool timpa,
                              const std::vector<std::string>& penandaTangan, JumlahKelompok& jumlah) {
    jumlah = {};
    if (auto tolak = tolakTulis())
        return *tolak;
    const std::size_t banyak = pembayaran.size() / Ukuran;
    if (pembayaran.size() % Ukuran != 0)
        throw Error("Rekaman pembayaran tidak utuh");

    // The first record of every stored number, found in one pass.
    std::vector<std::int32_t> pertama(65536, -1);
    for (std::size_t i = m_jenis.size(); i-- > 0;)
        if (m_jenis[i] == TipeSSP)
            pertama[m_nomor[i]] = static_cast<std::int32_t>(i);
    std::vector<bool> dipakai(65536, false);
    const auto jumlahRekaman = static_cast<std::int32_t>(m_jenis.size());
    std::vector<RecordFile::Tulisan> tulisan;
    std::int32_t ujung = jumlahRekaman;
    std::size_t kosong = m_kosongMulai;
    for (std::size_t i = 0; i < banyak; ++i) {
        std::uint8_t* rekaman = pembayaran.data() + i * Ukuran;
        rekaman[0] = TipeSSP;
        const TDataSSP t = TDataSSP::decode(rekaman);
        if (const Temuan salah = cekPembayaran(t); salah.ada())
            return ditolak("Nomor SSP " + std::to_string(t.Nomor) + ": " + salah.pesan);
        if (dipakai[t.Nomor])
            return ditolak("Nomor SSP " + std::to_string(t.Nomor) + " ada lebih dari sekali, tidak ada yang diubah.");
        dipakai[t.Nomor] = true;
        std::int32_t posisi = pertama[t.Nomor];
        if (posisi >= 0) {
            if (!timpa)
                return ditolak("Nomor SSP " + std::to_string(t.Nomor) + " sudah ada, tidak ada yang diubah.");
            ++jumlah.ditimpa;
        } else {
            // Overwrites free no slot, so the new ones take the slots saving them one by one would.
            while (kosong < m_jenis.size() && m_jenis[kosong] != TipeKosong)
                ++kosong;
            posisi = kosong < m_jenis.size() ? static_cast<std::int32_t>(kosong++) : ujung++;
            ++jumlah.baru;
        }
        tulisan.push_back({posisi, rekaman, 1});
    }
    std::vector<TDataSSP::Bytes> ttd;
    std::vector<std::string> terdaftar;
    for (const TTD& t : m_ttd)
        terdaftar.push_back(t.tersimpan);
    for (const std::string& nama : penandaTangan) {
        if (std::string salah = cekTeks(Isian::TTDWP, nama); !salah.empty())
            return ditolak(salah);
        const std::string potong = cutUtf8(nama, RuangNamaTTD);
        // Files written elsewhere hold names cut at the 30th byte, even inside a character: that cut counts too.
        const std::string_view potongByte = std::string_view(nama).substr(0, RuangNamaTTD);
        if (std::any_of(terdaftar.begin(), terdaftar.end(),
                        [&](const std::string& a) { return a == potong || a == potongByte; }))
            continue;
        terdaftar.push_back(potong);
        TDataSSP r;
        r.Tipe = TipeTTD;
        r.NamaTTD = potong;
        ttd.push_back(r.encode());
    }
    for (const TDataSSP::Bytes& r : ttd)
        tulisan.push_back({ujung++, r.data(), 1});
    jumlah.penandaTangan = ttd.size();
    if (tulisan.empty())
        return {};
    std::sort(tulisan.begin(), tulisan.end(),
              [](const RecordFile::Tulisan& a, const RecordFile::Tulisan& b) { return a.posisi < b.posisi; });

    try {
        m_file.tulisSemua(tulisan);
    } catch (...) {
        jumlah = {};
        indeks();
        throw;
    }
    for (const RecordFile::Tulisan& t : tulisan) {
        if (t.posisi < jumlahRekaman) {
            lupakan(t.posisi);
        } else {
            m_jenis.push_back(TipeKosong);
            m_nomor.push_back(0);
        }
        m_jenis[static_cast<std::size_t>(t.posisi)] = t.rekaman[0];
        catat(t.posisi, t.rekaman);
    }
    if (!m_file.berkas().keadaan(m_keadaan))
        throw IoError("File tidak dapat dibaca: " + jalur());
    beritahu(Perubahan::Jenis::Segar);
    return tersimpan(tulisan.back().posisi, jumlah.baru > 0);
}

Hasil Dokumen::timpaPembayaran(const Konfirmasi& k, const TDataSSP& t) {
    if (auto tolak = tolakTulis())
        return *tolak;
    if (const Temuan salah = cekPembayaran(t); salah.ada())
        return ditolak(salah.pesan);
    if (!samaDengan(k))
        return ditolak(PesanBerubah);
    TDataSSP rekaman = t;
    rekaman.Tipe = TipeSSP;
    tulis(k.posisi, rekaman.encode());
    beritahu(Perubahan::Jenis::Pembayaran, k.posisi, false);
    return tersimpan(k.posisi, false);
}

Hasil Dokumen::hapusPembayaran(const Konfirmasi& k) {
    if (auto tolak = tolakTulis())
        return *tolak;
    if (!samaDengan(k))
        return ditolak(PesanBerubah);
    // Freeing changes the kind byte only.
    TDataSSP::Bytes rekaman = k.asli;
    rekaman[0] = TipeKosong;
    tulis(k.posisi, rekaman);
    beritahu(Perubahan::Jenis::PembayaranHapus, k.posisi);
    return tersimpan(k.posisi, false);
}

Hasil Dokumen::simpanWajibPajak(TDataSSP wp) {
    if (auto tolak = tolakTulis())
        return *tolak;
    if (const Temuan salah = siapkanWajibPajak(wp); salah.ada())
        return ditolak(salah.pesan);
    wp.Tipe = TipeWP;
    const bool baru = m_posisiWP < 0;
    const std::int32_t posisi = baru ? static_cast<std::int32_t>(m_jenis.size()) : m_posisiWP;
    tulis(posisi, wp.encode());
    beritahu(Perubahan::Jenis::WajibPajak, posisi, baru);
    return tersimpan(posisi, baru);
}

std::vector<std::string> Dokumen::penandaTangan() const {
    std::vector<std::string> nama;
    nama.reserve(m_ttd.size());
    for (const TTD& t : m_ttd)
        nama.push_back(sanitizeUtf8(t.tersimpan));
    return nama;
}

Hasil Dokumen::tambahPenandaTangan(const std::string& nama) {
    if (auto tolak = tolakTulis())
        return *tolak;
    if (std::string salah = cekTeks(Isian::TTDWP, nama); !salah.empty())
        return ditolak(salah);
    const std::string potong = cutUtf8(nama, RuangNamaTTD);
    // Files written elsewhere hold names cut at the 30th byte, even inside a character: that cut counts too.
    const std::string_view potongByte = std::string_view(nama).substr(0, RuangNamaTTD);
    for (const TTD& t : m_ttd) {
        if (t.tersimpan == potong || t.tersimpan == potongByte)
            return {};
    }
    TDataSSP rekaman;
    rekaman.Tipe = TipeTTD;
    rekaman.NamaTTD = potong;
    const auto posisi = static_cast<std::int32_t>(m_jenis.size());
    tulis(posisi, rekaman.encode());
    beritahu(Perubahan::Jenis::PenandaTangan, posisi, true);
    return tersimpan(posisi, true);
}

Hasil Dokumen::hapusPenandaTangan(const std::string& nama) {
    if (auto tolak = tolakTulis())
        return *tolak;
    // The name comes from a signer list, which shows stored names sanitized; a sanitized name may be longer
    // than the room, so it is compared whole as well as cut.
    const std::string potong = cutUtf8(nama, RuangNamaTTD);
    for (const TTD& t : m_ttd) {
        const std::string tampil = sanitizeUtf8(t.tersimpan);
        if (tampil == potong || tampil == nama) {
            TDataSSP::Bytes rekaman;
            m_file.readAt(t.posisi, rekaman.data());
            rekaman[0] = TipeKosong;
            const std::int32_t posisi = t.posisi;
            tulis(posisi, rekaman);
            beritahu(Perubahan::Jenis::PenandaTangan, posisi);
            return tersimpan(posisi, false);
        }
    }
    return {};
}

} // namespace setoran

#include "report/Baris.h"

#include "report/Ekspor.h"
#include "store/FixedString.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace setoran {

std::string_view teksBersih(std::string_view tersimpan, std::string& tempat) {
    // ASCII, the usual case, needs no check as UTF-8; eight bytes are looked at at once.
    std::uint64_t atas = 0;
    std::size_t i = 0;
    for (; i + 8 <= tersimpan.size(); i += 8) {
        std::uint64_t kata = 0;
        std::memcpy(&kata, tersimpan.data() + i, 8);
        atas |= kata;
    }
    for (; i < tersimpan.size(); ++i)
        atas |= static_cast<unsigned char>(tersimpan[i]);
    if ((atas & 0x8080808080808080ULL) == 0)
        return tersimpan;
    tempat = sanitizeUtf8(tersimpan);
    return tempat;
}

namespace {

constexpr std::size_t TidakAda = std::numeric_limits<std::size_t>::max();

} // namespace

KumpulanBarisSSP::KumpulanBarisSSP(std::size_t banyak, const DataTempo* tempo) : m_simpanan(banyak), m_tempo(tempo) {}

void KumpulanBarisSSP::simpan(std::int32_t posisi, const std::uint8_t* rekaman) {
    const auto i = static_cast<std::size_t>(posisi);
    if (i >= m_tanda.size())
        m_tanda.resize(std::max(i + 1, m_tanda.size() * 2), TidakAda);
    m_tanda[i] = m_simpanan.simpan(rekaman);
}

void KumpulanBarisSSP::untukSetiapBaris(const Dokumen& dokumen, const TiapBarisSSP& f) const {
    SelSSP sel(m_tempo);
    for (const std::int32_t posisi : dokumen.urutanNomor()) {
        const auto i = static_cast<std::size_t>(posisi);
        if (i >= m_tanda.size() || m_tanda[i] == TidakAda)
            continue;
        const PandanganSSP p = m_simpanan.lihat(m_tanda[i]);
        sel.isi(p);
        f(p, sel);
    }
}

namespace {

constexpr std::size_t UkuranPartai = 512; // payments formatted together
constexpr std::uint32_t BukanPembayaran = std::numeric_limits<std::uint32_t>::max();

} // namespace

// A batch of payments: their records as read, then their CSV records one after another.
struct KumpulanCsvSSP::Partai {
    std::vector<std::uint8_t> rekaman;
    std::unique_ptr<char[]> isi;
    std::vector<std::uint32_t> akhir; // where each CSV record ends in isi
    bool selesai = false;

    std::size_t jumlah() const { return rekaman.size() / TDataSSP::Size; }
    void format(const KolomSSP* kolom, std::size_t jumlahKolom, SelSSP& sel, std::vector<char>& tempat) {
        const std::size_t n = jumlah();
        akhir.resize(n);
        std::size_t ukuran = 0;
        for (std::size_t i = 0; i < n; ++i) {
            sel.isi(PandanganSSP::dari(rekaman.data() + i * TDataSSP::Size));
            const std::size_t terbesar = ukuran + UkuranBarisCsv(sel, kolom, jumlahKolom);
            if (tempat.size() < terbesar)
                tempat.resize(std::max(terbesar, tempat.size() * 2));
            ukuran = static_cast<std::size_t>(TulisBarisCsv(tempat.data() + ukuran, sel, kolom, jumlahKolom) -
                                              tempat.data());
            akhir[i] = static_cast<std::uint32_t>(ukuran);
        }
        isi.reset(new char[std::max<std::size_t>(ukuran, 1)]);
        std::memcpy(isi.get(), tempat.data(), ukuran);
    }
};

// The threads that format the batches, and the records read that wait for them.
struct KumpulanCsvSSP::Kerja {
    std::mutex kunci;
    std::condition_variable ada;     // a batch to format, or the end
    std::condition_variable selesai; // a batch formatted
    std::deque<Partai*> antre;
    std::vector<std::vector<std::uint8_t>> bebas; // record buffers to use again
    std::size_t berjalan = 0;                     // batches handed over and not yet formatted
    bool berhenti = false;
    std::exception_ptr galat;
    std::vector<std::thread> benang;

    void jalan(const KolomSSP* kolom, std::size_t jumlahKolom, const DataTempo* tempo) {
        SelSSP sel(tempo);
        std::vector<char> tempat;
        std::unique_lock<std::mutex> k(kunci);
        while (true) {
            ada.wait(k, [this] { return berhenti || !antre.empty(); });
            if (antre.empty())
                return;
            Partai* p = antre.front();
            antre.pop_front();
            k.unlock();
            try {
                p->format(kolom, jumlahKolom, sel, tempat);
            } catch (...) {
                k.lock();
                if (!galat)
                    galat = std::current_exception();
                k.unlock();
            }
            k.lock();
            bebas.push_back(std::move(p->rekaman));
            p->selesai = true;
            --berjalan;
            selesai.notify_all();
        }
    }
};

KumpulanCsvSSP::KumpulanCsvSSP(const KolomSSP* kolom, std::size_t jumlahKolom, const DataTempo* tempo)
    : m_kolomCsv(kolom), m_jumlahKolom(jumlahKolom), m_tempo(tempo) {}

KumpulanCsvSSP::~KumpulanCsvSSP() {
    if (!m_kerja)
        return;
    {
        const std::lock_guard<std::mutex> k(m_kerja->kunci);
        m_kerja->berhenti = true;
    }
    m_kerja->ada.notify_all();
    for (std::thread& t : m_kerja->benang)
        t.join();
}

void KumpulanCsvSSP::simpan(std::int32_t posisi, const std::uint8_t* rekaman) {
    if (m_partai.empty() || m_partai.back()->jumlah() == UkuranPartai) {
        if (!m_partai.empty())
            kirim();
        auto p = std::make_unique<Partai>();
        if (m_kerja) {
            const std::lock_guard<std::mutex> k(m_kerja->kunci);
            if (!m_kerja->bebas.empty()) {
                p->rekaman = std::move(m_kerja->bebas.back());
                m_kerja->bebas.pop_back();
                p->rekaman.clear();
            }
        }
        p->rekaman.reserve(UkuranPartai * TDataSSP::Size);
        m_partai.push_back(std::move(p));
    }
    Partai& p = *m_partai.back();
    p.rekaman.insert(p.rekaman.end(), rekaman, rekaman + TDataSSP::Size);
    const auto i = static_cast<std::size_t>(posisi);
    if (i >= m_urutan.size())
        m_urutan.resize(std::max(i + 1, m_urutan.size() * 2), BukanPembayaran);
    m_urutan[i] = static_cast<std::uint32_t>((m_partai.size() - 1) * UkuranPartai + p.jumlah() - 1);
}

// Hands the last batch to the threads, started with the first one: a few, the reading goes on in this one. While
// more batches than there are threads wait already, this one waits too, so the records read stay few.
void KumpulanCsvSSP::kirim() {
    if (!m_kerja) {
        m_kerja = std::make_unique<Kerja>();
        const unsigned banyak = std::min(std::max(std::thread::hardware_concurrency(), 2U) - 1, 3U);
        for (unsigned i = 0; i < banyak; ++i)
            m_kerja->benang.emplace_back([this] { m_kerja->jalan(m_kolomCsv, m_jumlahKolom, m_tempo); });
    }
    std::unique_lock<std::mutex> k(m_kerja->kunci);
    m_kerja->selesai.wait(k, [this] { return m_kerja->berjalan <= m_kerja->benang.size(); });
    m_kerja->antre.push_back(m_partai.back().get());
    ++m_kerja->berjalan;
    m_kerja->ada.notify_one();
}

void KumpulanCsvSSP::tulis(const Dokumen& dokumen, const std::function<void(std::string_view)>& tulis) {
    // The last batch is formatted here, the others waited for.
    if (!m_partai.empty() && !m_partai.back()->selesai) {
        SelSSP sel(m_tempo);
        std::vector<char> tempat;
        m_partai.back()->format(m_kolomCsv, m_jumlahKolom, sel, tempat);
        m_partai.back()->selesai = true;
    }
    if (m_kerja) {
        std::unique_lock<std::mutex> k(m_kerja->kunci);
        m_kerja->selesai.wait(k, [this] { return m_kerja->berjalan == 0; });
        if (m_kerja->galat)
            std::rethrow_exception(m_kerja->galat);
    }

    constexpr std::size_t Potongan = 64 * 1024;
    std::string potongan;
    potongan.reserve(Potongan + 4096);
    for (const std::int32_t posisi : dokumen.urutanNomor()) {
        const auto i = static_cast<std::size_t>(posisi);
        if (i >= m_urutan.size() || m_urutan[i] == BukanPembayaran)
            continue;
        const Partai& p = *m_partai[m_urutan[i] / UkuranPartai];
        const std::size_t j = m_urutan[i] % UkuranPartai;
        const std::size_t mulai = j == 0 ? 0 : p.akhir[j - 1];
        potongan.append(p.isi.get() + mulai, p.akhir[j] - mulai);
        if (potongan.size() >= Potongan) {
            tulis(potongan);
            potongan.clear();
        }
    }
    if (!potongan.empty())
        tulis(potongan);
}

void untukSetiapBarisSSP(Dokumen& dokumen, const TiapBarisSSP& f, const DataTempo* tempo) {
    KumpulanBarisSSP kumpulan(static_cast<std::size_t>(dokumen.jumlahPembayaran()), tempo);
    dokumen.untukSetiapPembayaran(
        [&kumpulan](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
    kumpulan.untukSetiapBaris(dokumen, f);
}

} // namespace setoran

#include "report/Ringkasan.h"

#include "dasar/Error.h"
#include "report/Ekspor.h"
#include "store/RecordFile.h"
#include "store/SebabSistem.h"
#include "text/Angka.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace setoran {

namespace {

constexpr std::size_t Ukuran = TDataSSP::Size;
// Records read at once: a quarter megabyte, so that a thread per core keeps little in memory.
constexpr std::int32_t Blok = 352;

bool berhentiKah(const std::atomic<bool>* berhenti) {
    return berhenti && berhenti->load(std::memory_order_relaxed);
}

// The messages of the store name the file; the row names it already.
std::string tanpaJalur(std::string pesan, const std::string& jalur) {
    const std::string sisip = ": " + jalur;
    const std::size_t di = pesan.find(sisip);
    if (di != std::string::npos)
        pesan.erase(di, sisip.size());
    return pesan;
}

bool samaHuruf(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool kabisat(int tahun) {
    return (tahun % 4 == 0 && tahun % 100 != 0) || tahun % 400 == 0;
}

int hariDalamBulan(int tahun, int bulan) {
    static constexpr int hari[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return bulan == 2 && kabisat(tahun) ? 29 : hari[bulan - 1];
}

// A run of decimal digits at the start of teks, taken off it; nothing for none or more than maks.
std::optional<int> ambilBilangan(std::string_view& teks, std::size_t maks) {
    std::size_t n = 0;
    int nilai = 0;
    while (n < teks.size() && n < maks + 1 && teks[n] >= '0' && teks[n] <= '9')
        nilai = nilai * 10 + (teks[n++] - '0');
    if (n == 0 || n > maks)
        return std::nullopt;
    teks.remove_prefix(n);
    return nilai;
}

// What a row notes of payments counted without all they need: how many, and the first one's reason.
struct Catatan {
    std::int64_t banyak = 0;
    std::string sebab;

    void tambah(const std::string& s) {
        if (banyak++ == 0)
            sebab = s;
    }
    void tulis(std::string& keterangan, const char* awal) const {
        if (banyak == 0)
            return;
        if (!keterangan.empty())
            keterangan += ' ';
        keterangan += awal + std::to_string(banyak) + " pembayaran: " + sebab + ".";
    }
};

std::string duaAngka(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

} // namespace

std::string TanggalSlip(std::string_view teks) {
    const auto hari = ambilBilangan(teks, 2);
    if (!hari || teks.empty() || teks.front() != ' ')
        return {};
    teks.remove_prefix(1);
    const std::size_t spasi = teks.find(' ');
    if (spasi == std::string_view::npos)
        return {};
    int bulan = 0;
    for (unsigned m = 1; m <= 12 && bulan == 0; ++m)
        if (samaHuruf(teks.substr(0, spasi), NamaBulan(m)))
            bulan = static_cast<int>(m);
    teks.remove_prefix(spasi + 1);
    const auto tahun = ambilBilangan(teks, 4);
    if (bulan == 0 || !tahun || !teks.empty() || *tahun < 1 || *hari < 1 || *hari > hariDalamBulan(*tahun, bulan))
        return {};
    std::string t = std::to_string(*tahun);
    t.insert(0, 4 - t.size(), '0');
    return t + "-" + duaAngka(bulan) + "-" + duaAngka(*hari);
}

std::array<std::string, JumlahKolomRingkasan> RingkasanWP::sel() const {
    std::array<std::string, JumlahKolomRingkasan> s;
    s[KolomFile] = file;
    s[KolomNPWP] = npwp;
    s[KolomNamaWP] = namaWP;
    s[KolomKeterangan] = keterangan;
    if (!terbaca)
        return s;
    s[KolomPembayaran] = std::to_string(pembayaran);
    s[KolomTotal] = Ribuan(total.teks());
    s[KolomTanpaNTPN] = std::to_string(tanpaNTPN);
    s[KolomTerlambat] = std::to_string(terlambat);
    s[KolomBunga] = Ribuan(std::to_string(bunga));
    s[KolomTerakhir] = terakhir;
    return s;
}

RingkasanWP RingkasFile(const std::string& jalur, int tahun, const DataTempo& data, std::vector<std::uint8_t>& blok,
                        const std::atomic<bool>* berhenti) {
    RingkasanWP r;
    r.file = std::filesystem::u8path(jalur).filename().u8string();
    RecordFile file(Ukuran);
    file.assign(jalur);
    bool adaWP = false;
    // The fields the due date, status and interest look at, reused from payment to payment.
    TDataSSP p;
    Catatan tanpaTempo;
    Catatan tanpaTarif;
    try {
        // Read only: no lock is taken, a journal left over is refused as every reader refuses it.
        file.openReadOnly();
        const std::int32_t n = file.count();
        blok.resize(static_cast<std::size_t>(Blok) * Ukuran);
        for (std::int32_t awal = 0; awal < n && !berhentiKah(berhenti); awal += Blok) {
            const std::int32_t banyak = std::min(Blok, n - awal);
            file.readAt(awal, blok.data(), banyak);
            for (std::int32_t i = 0; i < banyak; ++i) {
                const std::uint8_t* rekaman = blok.data() + static_cast<std::size_t>(i) * Ukuran;
                switch (rekaman[0]) {
                case TipeWP:
                    // The first taxpayer record is the file's taxpayer, as everywhere else.
                    if (!adaWP) {
                        const TDataSSP wp = TDataSSP::decode(rekaman);
                        r.npwp = wp.nomorNPWP();
                        r.namaWP = wp.NamaWP;
                        adaWP = true;
                    }
                    break;
                case TipeSSP: {
                    if (medan::Tahun(rekaman) != tahun)
                        break;
                    ++r.pembayaran;
                    r.total.tambah(medan::Nilai(rekaman));
                    const BuktiBayar bukti = medan::Bukti(rekaman);
                    if (bukti.NTPN.empty())
                        ++r.tanpaNTPN;
                    const std::string tanggal =
                        bukti.TanggalBayar.empty() ? TanggalSlip(medan::Tanggal(rekaman)) : bukti.TanggalBayar;
                    r.terakhir = std::max(r.terakhir, tanggal);

                    p.KodeAkun = medan::KodeAkun(rekaman);
                    p.KodeJenis = medan::KodeJenis(rekaman);
                    for (unsigned m = 1; m <= 12; ++m)
                        p.Bulan[m - 1] = medan::TandaBulan(rekaman, m);
                    p.Tahun = tahun;
                    p.NTPN = bukti.NTPN;
                    p.TanggalBayar = bukti.TanggalBayar;
                    p.JatuhTempo = medan::JatuhTempo(rekaman);
                    const JatuhTempo tempo = jatuhTempoPembayaran(p, data);
                    if (tempo.tahunTanpaKalender != 0)
                        tanpaTempo.tambah(tempo.sebab);
                    const std::optional<Hari> dibayar = bacaHari(bukti.TanggalBayar);
                    if (statusPembayaran(p, tempo).jenis != StatusBayar::Terlambat || !tempo.tanggal || !dibayar)
                        break;
                    ++r.terlambat;
                    const Bunga bunga = hitungBunga(medan::Nilai(rekaman), *tempo.tanggal, *dibayar, data.tarif);
                    if (bunga.sebab.empty())
                        r.bunga += bunga.bunga;
                    else
                        tanpaTarif.tambah(bunga.sebab);
                    break;
                }
                default:
                    // Free slots, signers and kinds no version writes are skipped, as the program skips them.
                    break;
                }
            }
        }
        const std::size_t sisa = file.trailingBytes();
        if (sisa != 0)
            r.keterangan = "File rusak: panjangnya bukan kelipatan " + std::to_string(Ukuran) + " byte; " +
                           std::to_string(sisa) + " byte terakhir dilewati.";
    } catch (const Error& e) {
        RingkasanWP gagal;
        gagal.file = r.file;
        gagal.keterangan = tanpaJalur(e.what(), jalur);
        return gagal;
    }
    r.terbaca = true;
    if (!adaWP)
        r.keterangan += std::string(r.keterangan.empty() ? "" : " ") + "Tidak ada data wajib pajak.";
    tanpaTempo.tulis(r.keterangan, "Jatuh tempo belum dapat dihitung untuk ");
    tanpaTarif.tulis(r.keterangan, "Bunga belum dihitung untuk ");
    return r;
}

std::vector<std::string> DaftarFileData(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> nama;
    std::error_code ec;
    fs::directory_iterator it(fs::u8path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string n = it->path().filename().u8string();
        if (n.size() > 5 && samaHuruf(std::string_view(n).substr(n.size() - 5), ".dssp"))
            nama.push_back(n);
    }
    if (ec)
#ifdef _WIN32
        throw IoError("Folder tidak dapat dibaca: " + folder + ": " + ec.message());
#else
        throw IoError("Folder tidak dapat dibaca: " + folder + ": " + sebabSistem(ec.value()));
#endif
    std::sort(nama.begin(), nama.end());
    return nama;
}

void RingkasSemua(const std::string& folder, const std::vector<std::string>& nama, int tahun, const DataTempo& data,
                  const TiapRingkasan& tiap, const std::atomic<bool>* berhenti, unsigned utas) {
    if (utas == 0)
        utas = std::max(1U, std::thread::hardware_concurrency());
    utas = static_cast<unsigned>(std::min<std::size_t>(utas, nama.size()));
    const std::filesystem::path dasar = std::filesystem::u8path(folder);

    // Rows that come before their turn wait here until the rows before them are handed out.
    std::mutex kunci;
    std::vector<std::optional<RingkasanWP>> menunggu(nama.size());
    std::size_t berikut = 0;  // the next name to read
    std::size_t giliran = 0;  // the next row to hand out
    std::exception_ptr galat; // the first failure that is no file's (out of memory, a failing tiap)
    const auto kerja = [&] {
        std::vector<std::uint8_t> blok;
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard<std::mutex> k(kunci);
                if (berikut == nama.size() || galat || berhentiKah(berhenti))
                    return;
                i = berikut++;
            }
            try {
                RingkasanWP r =
                    RingkasFile((dasar / std::filesystem::u8path(nama[i])).u8string(), tahun, data, blok, berhenti);
                const std::lock_guard<std::mutex> k(kunci);
                menunggu[i] = std::move(r);
                while (giliran < nama.size() && menunggu[giliran] && !galat && !berhentiKah(berhenti)) {
                    tiap(giliran, std::move(*menunggu[giliran]));
                    menunggu[giliran].reset();
                    ++giliran;
                }
            } catch (...) {
                const std::lock_guard<std::mutex> k(kunci);
                if (!galat)
                    galat = std::current_exception();
                return;
            }
        }
    };
    std::vector<std::thread> pekerja;
    for (unsigned t = 1; t < utas; ++t)
        pekerja.emplace_back(kerja);
    kerja();
    for (std::thread& t : pekerja)
        t.join();
    if (galat)
        std::rethrow_exception(galat);
}

void EksporRingkasan(const std::vector<const RingkasanWP*>& baris, const std::string& namaBerkas) {
    cekMuatEkspor(namaBerkas, baris.size() + 1);
    PenulisEkspor penulis(namaBerkas, "Ringkasan", {JudulRingkasan.begin(), JudulRingkasan.end()});
    std::vector<SelEkspor> sel(JumlahKolomRingkasan);
    for (const RingkasanWP* r : baris) {
        const std::array<std::string, JumlahKolomRingkasan> teks = r->sel();
        for (std::size_t k = 0; k < JumlahKolomRingkasan; ++k)
            sel[k] = SelEkspor::Teks(teks[k]);
        if (r->terbaca) {
            sel[KolomPembayaran] = SelEkspor::Angka(static_cast<double>(r->pembayaran), teks[KolomPembayaran]);
            sel[KolomTotal] = SelEkspor::Nilai(r->total.angka(), teks[KolomTotal]);
            sel[KolomTanpaNTPN] = SelEkspor::Angka(static_cast<double>(r->tanpaNTPN), teks[KolomTanpaNTPN]);
            sel[KolomTerlambat] = SelEkspor::Angka(static_cast<double>(r->terlambat), teks[KolomTerlambat]);
            sel[KolomBunga] = SelEkspor::Nilai(static_cast<double>(r->bunga), teks[KolomBunga]);
            sel[KolomTerakhir] = SelEkspor::Tanggal(teks[KolomTerakhir]);
        }
        penulis.tulis(sel);
    }
    penulis.selesai();
}

} // namespace setoran

// A data file of any bytes, opened for reading as setoran-cli opens it, and everything shown of it: the payment
// table, the report boxes and totals, and every payment's sheet.
#include "Sementara.h"

#include "dokumen/Dokumen.h"
#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "report/Baris.h"
#include "report/Ekspor.h"
#include "report/Laporan.h"

#include <array>
#include <cstdint>
#include <string>

using namespace setoran;

namespace {

// Text widths grow with the text and the font, so the shrinking and cutting of long texts runs.
class KanvasKosong : public Canvas {
public:
    void line(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void text(std::int32_t, std::int32_t, const std::string&) override {}
    std::int32_t textWidth(const std::string& utf8) override {
        return static_cast<std::int32_t>(utf8.size()) * m_ukuran * 4;
    }
    void font(const std::string&, int sizePt, bool, bool) override { m_ukuran = sizePt; }
    void pen(int) override {}
    bool picture(Gambar, int, int, const Kotak&) override { return false; }

private:
    int m_ukuran = 10;
};

void tabel(Dokumen& dokumen) {
    std::array<KolomSSP, JumlahKolomSSP> kolom;
    for (int k = 1; k <= JumlahKolomSSP; ++k)
        kolom[static_cast<std::size_t>(k - 1)] = static_cast<KolomSSP>(k);
    std::string csv;
    untukSetiapBarisSSP(dokumen, [&](const PandanganSSP&, const SelSSP& sel) {
        csv.clear();
        BarisCsv(csv, sel, kolom.data(), kolom.size());
    });
}

void laporan(Dokumen& dokumen) {
    const PilihanLaporan pilihan = BuatPilihan(dokumen);
    const std::vector<std::string> tahun = ItemTahun(pilihan.tahun);
    const std::vector<std::string> akun = ItemKode(pilihan.kodeAkun);
    const std::vector<std::string> jenis = ItemKode(pilihan.kodeJenis);
    if (!tahun.empty()) {
        TotalTahunan(dokumen, tahun.front(), tahun.back(), akun.back(), jenis.back());
        TotalBulanan(dokumen, "1", tahun.front(), Semua, Semua);
    }
}

void lembar(Dokumen& dokumen) {
    const TDataSSP wp = dokumen.wajibPajak().value_or(TDataSSP{});
    KanvasKosong kanvas;
    dokumen.untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* rekaman) {
        BarisLaporan(rekaman);
        const TDataSSP t = TDataSSP::decode(rekaman);
        IsiLembar isi = isiLembar(wp, t);
        setelLembar(isi, 1);
        try {
            gambarLembar(kanvas, isi, GayaLembar{});
        } catch (const ConversionError&) {
            // An amount the sheet refuses to print; the print command says so.
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FolderSementara folder;
    const std::string jalur = folder.tulis("data.dssp", data, size);
    try {
        Dokumen dokumen;
        dokumen.buka(jalur, Dokumen::Akses::BacaSaja);
        tabel(dokumen);
        laporan(dokumen);
        lembar(dokumen);
        dokumen.penandaTangan();
        dokumen.NomorBaru();
    } catch (const Error&) {
        // The program's own message to the user; only a crash or a sanitizer report is a fault here.
    }
    return 0;
}

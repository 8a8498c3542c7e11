#pragma once

#include "store/TDataSSP.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace setoran::bench {

/// The most payments a data file can number.
constexpr int Payments = 65535;

/// Payment n of the sample files: years, months, codes and amounts spread over n; a description with a comma
/// and quotes (so CSV has to quote it); every other payment with its proof.
inline TDataSSP contohPembayaran(std::uint16_t n) {
    static const char* const akun[] = {"411121", "411128", "411211", "411411"};
    static const char* const jenis[] = {"100", "420", "402"};
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = n;
    t.Tahun = 2020 + n % 7;
    t.Bulan[n % 12] = 1;
    t.KodeAkun = akun[n % 4];
    t.KodeJenis = jenis[n % 3];
    t.Nilai = 1000.0 * (n % 997 + 1);
    t.Uraian1 = "PPh masa " + std::to_string(n % 12 + 1) + ", \"angsuran\"";
    t.Uraian2 = "Peredaran bruto";
    t.NoKetetapan = "KET-" + std::to_string(n);
    t.TTD = "Budi";
    t.Tanggal = "15 Maret 2026";
    if (n % 2 == 0) {
        const std::string angka = std::to_string(100000 + n);
        t.KodeBilling = "0000000000" + angka.substr(angka.size() - 5);
        t.NTPN = "A1B2C3D4E5F" + angka.substr(angka.size() - 5);
        t.NTB = "NTB" + angka;
        t.TanggalBayar = "2026-03-15";
    }
    return t;
}

/// A taxpayer and two signers, ahead of the payments as a real file starts.
inline std::vector<TDataSSP> contohAwal() {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP("0123456789012345");
    wp.NamaWP = "CV Maju Jaya";
    std::vector<TDataSSP> records{wp};
    for (const char* name : {"Budi", "Sri Wahyuni"}) {
        TDataSSP s;
        s.Tipe = TipeTTD;
        s.NamaTTD = name;
        records.push_back(s);
    }
    return records;
}

/// A temporary data file holding the given leading records, then payments 1 to 65,535 made by payment (in
/// shuffled number order when asked), written in one go; removed with its folder at the end.
class FullFile {
public:
    using MakePayment = TDataSSP (*)(std::uint16_t);

    explicit FullFile(bool shuffled, const std::vector<TDataSSP>& leading = contohAwal(),
                      MakePayment payment = contohPembayaran) {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("setoran-bench-" + std::to_string(rd()));
        std::filesystem::create_directory(m_dir);
        m_path = (m_dir / "penuh.dssp").string();

        std::vector<std::uint16_t> numbers(Payments);
        for (int i = 0; i < Payments; ++i)
            numbers[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i + 1);
        if (shuffled)
            std::shuffle(numbers.begin(), numbers.end(), std::mt19937(65535));

        // One write: the page cache then holds the file as a file read from disk would be, in large pieces, not
        // in the small ones that many small writes leave (which read back two to three times slower).
        std::vector<char> isi;
        isi.reserve((leading.size() + Payments) * TDataSSP::Size);
        const auto put = [&isi](const TDataSSP& t) {
            const TDataSSP::Bytes raw = t.encode();
            isi.insert(isi.end(), raw.begin(), raw.end());
        };
        for (const TDataSSP& t : leading)
            put(t);
        for (const std::uint16_t n : numbers)
            put(payment(n));
        std::ofstream(m_path, std::ios::binary).write(isi.data(), static_cast<std::streamsize>(isi.size()));
    }
    ~FullFile() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FullFile(const FullFile&) = delete;
    FullFile& operator=(const FullFile&) = delete;

    const std::string& path() const { return m_path; }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::string m_path;
};

} // namespace setoran::bench

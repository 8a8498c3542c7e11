#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// A stored text as decoding shows it (invalid UTF-8 replaced); tempat holds the text when it had to change.
std::string_view teksBersih(std::string_view tersimpan, std::string& tempat);

/// What is done with each row of the payment table: the payment's shown fields and its cells.
using TiapBarisSSP = std::function<void(const PandanganSSP&, const SelSSP&)>;

/// The payment table's rows, gathered as a pass over the file meets the payments and handed out afterwards in the
/// table's order (highest number first, equal numbers in file order). A payment keeps only what its rows show
/// (SimpananSSP, at most 339 of its 744 bytes), so one pass does for any file, a damaged one with more than
/// 65,535 payments too.
class KumpulanBarisSSP {
public:
    /// Room set aside for about banyak payments; more are taken as they come. The rows' due dates and status come
    /// from tempo (empty without it).
    explicit KumpulanBarisSSP(std::size_t banyak, const DataTempo* tempo = nullptr);
    /// Keeps the payment at posisi.
    void simpan(std::int32_t posisi, const std::uint8_t* rekaman);
    /// The kept payments in the order of the document's index, each formatted as it is handed out. A payment the
    /// index lists and the pass did not meet (freed by another program since) is left out.
    void untukSetiapBaris(const Dokumen& dokumen, const TiapBarisSSP& f) const;

private:
    SimpananSSP m_simpanan;
    const DataTempo* m_tempo;
    std::vector<std::size_t> m_tanda; // by position: the kept payment's mark, or none
};

/// The payment table's rows as CSV records of the given columns (BarisCsv, each column at most once), formatted
/// from the payments as a pass over the file meets them and handed out afterwards in the table's order. The
/// payments are formatted in batches by a few threads while the pass reads on; a record takes what it shows, and
/// one pass does for any file. The due dates and status come from tempo (empty without it); the threads share it
/// and only read it.
class KumpulanCsvSSP {
public:
    KumpulanCsvSSP(const KolomSSP* kolom, std::size_t jumlahKolom, const DataTempo* tempo = nullptr);
    ~KumpulanCsvSSP();
    KumpulanCsvSSP(const KumpulanCsvSSP&) = delete;
    KumpulanCsvSSP& operator=(const KumpulanCsvSSP&) = delete;

    /// Takes the payment at posisi; positions come in file order.
    void simpan(std::int32_t posisi, const std::uint8_t* rekaman);
    /// The records in the order of the document's index, handed to tulis in pieces of some 64 KiB. A payment the
    /// index lists and the pass did not meet is left out.
    void tulis(const Dokumen& dokumen, const std::function<void(std::string_view)>& tulis);

private:
    struct Partai;
    struct Kerja;

    void kirim();

    const KolomSSP* m_kolomCsv;
    std::size_t m_jumlahKolom;
    const DataTempo* m_tempo;
    std::vector<std::unique_ptr<Partai>> m_partai; // in file order
    std::vector<std::uint32_t> m_urutan;           // by position: the payment's place among those taken, or none
    std::unique_ptr<Kerja> m_kerja;
};

/// The whole payment table of the document in its order, one row at a time, from one pass over the file.
void untukSetiapBarisSSP(Dokumen& dokumen, const TiapBarisSSP& f, const DataTempo* tempo = nullptr);

} // namespace setoran

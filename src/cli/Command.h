#pragma once

#include "dokumen/RuangKerja.h"
#include "dokumen/Tempo.h"
#include "report/Baris.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace setoran::cli {

/// Exit statuses: 0 done, 1 a file or data problem, 2 a usage problem.
enum Status { Ok = 0, DataProblem = 1, UsageProblem = 2 };

/// Runs one command line of setoran-cli (the arguments after the program's name) as the program does: what the
/// command prints goes to keluar, the messages to galat; returns the exit status. Every error ends here.
int jalankan(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat);

/// A usage problem found while reading arguments; it is reported with exit status 2, followed by the usage line of
/// the command that found it.
struct UsageError {
    std::string message;
};

/// One subcommand of setoran-cli. Each command file registers itself with a static Register object.
struct Command {
    std::string usage; // one line, e.g. "dump FILE"
    std::string help;  // one line saying what it does, in Indonesian
    std::function<int(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat)> run;
};

std::map<std::string, Command>& commands();

/// The working state of the folder that holds the data file named on the command line: the code file beside it,
/// and the file in use once pakaiFile() has put it there.
struct KerjaFile {
    RuangKerja kerja;
    std::string nama; // the data file's name within the folder

    explicit KerjaFile(const std::string& file);
    /// Puts the data file in use: for reading only, for writing, or for writing and made when missing; tiap gets
    /// every payment as the file is indexed. A file another copy of the program holds or one that cannot be opened
    /// throws Error naming it and the cause; a write found undone is told on galat.
    Dokumen& pakaiFile(Dokumen::Akses akses, bool buatBilaTidakAda, std::ostream& galat,
                       const Dokumen::TiapPembayaran& tiap = {});
    /// The payment book's data (calendar, rates, catalogue) shipped with the program and in the data file's folder,
    /// read at the first call; the lines of them not taken are told on galat then.
    const DataTempo& tempo(std::ostream& galat);

private:
    std::unique_ptr<DataTempo> m_tempo;
};

/// The folder of the running program.
std::string folderProgram();
/// Reads the payment book's data of the program and of folder, telling on galat each line not taken.
DataTempo muatTempo(const std::string& folder, std::ostream& galat);

struct Register {
    Register(const std::string& name, Command command) { commands()[name] = std::move(command); }
};

/// About how many payments the data file at jalur holds, from its size (0 when it cannot be told): room to set
/// aside before a pass.
std::size_t perkiraanPembayaran(const std::string& jalur);

/// CSV records gathered and handed to the stream some 64 KiB at a time; kirim() sends the rest.
class KeluaranCsv {
public:
    explicit KeluaranCsv(std::ostream& keluar) : m_keluar(keluar) {}

    void baris(const std::vector<std::string_view>& sel);
    /// A payment's cells in the given columns.
    void baris(const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak);
    void kirim();

private:
    std::ostream& m_keluar;
    std::string m_isi;
};

} // namespace setoran::cli

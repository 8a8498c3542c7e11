#include "Command.h"

#include "dasar/Error.h"
#include "report/Ekspor.h"

#include <exception>

namespace setoran::cli {

namespace {

void printHelp(std::ostream& out) {
    out << "Usage: setoran-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const auto& [name, command] : commands())
        out << "  " << command.usage << "\n      " << command.help << "\n";
    out << "\nExit status: 0 done, 1 a file or data problem, 2 a usage problem.\n";
}

int run(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    if (args.empty())
        throw UsageError{"no command given; see setoran-cli --help"};
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(keluar);
        return Ok;
    }
    const auto it = commands().find(args[0]);
    if (it == commands().end())
        throw UsageError{"unknown command: " + args[0] + "; see setoran-cli --help"};
    const int status = it->second.run(std::vector<std::string>(args.begin() + 1, args.end()), keluar, galat);
    keluar.flush();
    if (!keluar)
        throw IoError("Keluaran tidak dapat ditulis");
    return status;
}

int fail(std::ostream& galat, int status, const std::string& message) {
    galat << "setoran-cli: " << message << std::endl;
    return status;
}

} // namespace

std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> registry;
    return registry;
}

int jalankan(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    try {
        return run(args, keluar, galat);
    } catch (const UsageError& e) {
        return fail(galat, UsageProblem, e.message);
    } catch (const Error& e) {
        return fail(galat, DataProblem, e.what());
    } catch (const std::exception& e) {
        return fail(galat, DataProblem, e.what());
    } catch (...) {
        return fail(galat, DataProblem, "unexpected error");
    }
}

void KeluaranCsv::baris(const std::vector<std::string_view>& sel) {
    BarisCsv(m_isi, sel);
    if (m_isi.size() >= 64 * 1024)
        kirim();
}

void KeluaranCsv::baris(const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak, std::string_view ekor) {
    BarisCsv(m_isi, sel, kolom, banyak);
    if (!ekor.empty()) {
        m_isi.resize(m_isi.size() - 2); // the record goes on before its CRLF
        m_isi += ekor;
        m_isi += "\r\n";
    }
    if (m_isi.size() >= 64 * 1024)
        kirim();
}

void KeluaranCsv::kirim() {
    m_keluar.write(m_isi.data(), static_cast<std::streamsize>(m_isi.size()));
    m_isi.clear();
}

} // namespace setoran::cli

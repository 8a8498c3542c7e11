#include "Command.h"

#include "dasar/Error.h"

#include <exception>
#include <filesystem>

namespace setoran::cli {

namespace {

void printHelp(std::ostream& out) {
    out << "Penggunaan: setoran-cli PERINTAH [ARGUMEN]\n"
           "            setoran-cli PERINTAH --help    penggunaan perintah itu\n\nPerintah:\n";
    for (const auto& [name, command] : commands())
        out << "  " << command.usage << "\n      " << command.help << "\n";
    out << "\nStatus keluar: 0 selesai, 1 masalah file atau data, 2 masalah penggunaan.\n";
}

std::string barisPenggunaan(const Command& command) {
    return "Penggunaan: setoran-cli " + command.usage;
}

int run(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    if (args.empty())
        throw UsageError{"perintah belum diberikan; lihat setoran-cli --help"};
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(keluar);
        return Ok;
    }
    const auto it = commands().find(args[0]);
    if (it == commands().end())
        throw UsageError{"perintah tidak dikenal: " + args[0] + "; lihat setoran-cli --help"};
    const Command& command = it->second;
    const std::vector<std::string> argumen(args.begin() + 1, args.end());
    int status = Ok;
    if (argumen.size() == 1 && argumen[0] == "--help") {
        keluar << barisPenggunaan(command) << "\n    " << command.help << "\n";
    } else {
        try {
            status = command.run(argumen, keluar, galat);
        } catch (const UsageError& e) {
            throw UsageError{e.message + "\n" + barisPenggunaan(command)};
        }
    }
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

KerjaFile::KerjaFile(const std::string& file)
    : kerja(std::filesystem::absolute(std::filesystem::u8path(file)).parent_path().u8string()),
      nama(std::filesystem::u8path(file).filename().u8string()) {}

Dokumen& KerjaFile::pakaiFile(Dokumen::Akses akses, bool buatBilaTidakAda, std::ostream& galat,
                              const Dokumen::TiapPembayaran& tiap) {
    const HasilBuka h = buatBilaTidakAda ? kerja.bukaAtauBuat(nama) : kerja.buka(nama, akses, tiap);
    if (h.jenis == HasilBuka::Jenis::Dipakai)
        throw Error("File sedang dipakai program lain: " + kerja.jalur(nama));
    if (!h.terbuka())
        throw Error(h.pesan);
    if (!h.pesan.empty())
        galat << h.pesan << '\n';
    return kerja.dokumen();
}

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
        return fail(galat, DataProblem, "galat yang tidak terduga");
    }
}

std::size_t perkiraanPembayaran(const std::string& jalur) {
    std::error_code ec;
    const auto ukuran = std::filesystem::file_size(std::filesystem::u8path(jalur), ec);
    return ec ? 0 : static_cast<std::size_t>(ukuran / TDataSSP::Size);
}

} // namespace setoran::cli

// setoran-cli's argument handling: the input is one command line, its arguments separated by line breaks, run in
// a folder of its own that holds a data, a history and a code file. Only commands that read run, and no argument
// names a path outside that folder, so nothing else on the system is read or written.
#include "Sementara.h"

#include "Command.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Takes every character, so a command runs to its end as it does on a terminal.
class BuangSemua : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

bool bolehDijalankan(const std::vector<std::string>& args) {
    static const std::set<std::string> membaca = {"dump", "list", "report", "terbilang"};
    if (!args.empty() && setoran::cli::commands().count(args[0]) && !membaca.count(args[0]))
        return false;
    for (const auto& a : args)
        if (a.find('/') != std::string::npos)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const setoran::fuzz::FolderSementara folder;
    const std::filesystem::path data(SETORAN_FUZZ_DATA);
    for (const char* nama : {"contoh.dssp", "sejarah.dsj", "Setor.kset"})
        std::filesystem::copy_file(data / nama, folder.jalur() / nama);
    if (chdir(folder.jalur().c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0 && data[size - 1] != '\n')
        args.push_back(arg);
    if (!bolehDijalankan(args))
        return -1;

    BuangSemua buang;
    std::ostream keluar(&buang);
    std::ostream galat(&buang);
    const int status = setoran::cli::jalankan(args, keluar, galat);
    if (status != setoran::cli::Ok && status != setoran::cli::DataProblem && status != setoran::cli::UsageProblem)
        std::abort();
    return 0;
}

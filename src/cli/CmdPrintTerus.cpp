#include "Cetak.h"
#include "Command.h"

#include "dasar/Error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace setoran::cli {

namespace {

// Runs the print command in the program beside this one, on the same standard streams. The arguments are read
// here too, so a usage problem is told without starting Qt.
int print(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    static_cast<void>(Opsi(AturanCetak, args));
    std::error_code ec;
    const std::filesystem::path diri = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string program = (diri.parent_path() / ProgramCetak).string();
    std::vector<std::string> semua{program, "print"};
    semua.insert(semua.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : semua)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    keluar.flush();
    galat.flush();
    pid_t anak = 0;
    const int gagal = ::posix_spawn(&anak, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (gagal != 0)
        throw Error("Program cetak tidak dapat dijalankan: " + program + " (" + std::strerror(gagal) + ")");
    int status = 0;
    while (::waitpid(anak, &status, 0) < 0)
        if (errno != EINTR)
            throw Error("Program cetak tidak dapat ditunggu: " + program);
    return WIFEXITED(status) ? WEXITSTATUS(status) : DataProblem;
}

const Register daftar("print", {PerintahCetak, BantuanCetak, print});

} // namespace

} // namespace setoran::cli

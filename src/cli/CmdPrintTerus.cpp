#include "Cetak.h"
#include "Command.h"

#include "dasar/Error.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <system_error>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace setoran::cli {

namespace {

#ifdef _WIN32
// One argument of a command line as the C library of the program started splits it again: quoted, with the
// backslashes before a quote doubled.
std::string kutip(const std::string& arg) {
    std::string hasil = "\"";
    std::size_t miring = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++miring;
            continue;
        }
        hasil.append(c == '"' ? miring * 2 + 1 : miring, '\\');
        miring = 0;
        hasil += c;
    }
    hasil.append(miring * 2, '\\');
    return hasil + "\"";
}

std::string pesanSistem(DWORD kode) {
    return std::system_category().message(static_cast<int>(kode));
}

int jalankan(const std::string& program, const std::vector<std::string>& semua) {
    std::string baris;
    for (const std::string& a : semua)
        baris += (baris.empty() ? "" : " ") + kutip(a);
    STARTUPINFOA awal{};
    awal.cb = sizeof awal;
    awal.dwFlags = STARTF_USESTDHANDLES;
    awal.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    awal.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    awal.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION proses{};
    if (!CreateProcessA(program.c_str(), baris.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &awal, &proses))
        throw Error("Program cetak tidak dapat dijalankan: " + program + " (" + pesanSistem(GetLastError()) + ")");
    CloseHandle(proses.hThread);
    DWORD status = DataProblem;
    const bool selesai =
        WaitForSingleObject(proses.hProcess, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(proses.hProcess, &status);
    CloseHandle(proses.hProcess);
    if (!selesai)
        throw Error("Program cetak tidak dapat ditunggu: " + program);
    return static_cast<int>(status);
}

std::filesystem::path programIni() {
    std::vector<char> nama(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, nama.data(), static_cast<DWORD>(nama.size()));
        if (n < nama.size())
            return std::string(nama.data(), n);
        nama.resize(nama.size() * 2);
    }
}

// Runs the print command in the program beside this one, on the same standard streams. The arguments are read
// here too, so a usage problem is told without starting Qt.
int print(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    static_cast<void>(Opsi(AturanCetak, args));
    std::filesystem::path program = programIni().parent_path() / ProgramCetak;
    program += ".exe";
    std::vector<std::string> semua{program.string(), "print"};
    semua.insert(semua.end(), args.begin(), args.end());
    keluar.flush();
    galat.flush();
    return jalankan(program.string(), semua);
}
#else
// Loads the print module from its place relative to this program and runs the command there. The arguments are
// read here first, so a usage problem is told without loading Qt. The module stays loaded to the end: Qt is not
// made to be unloaded.
int print(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    static_cast<void>(Opsi(AturanCetak, args));
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string modul = (program.parent_path() / SETORAN_MODUL_CETAK).lexically_normal().string();
    void* pustaka = ::dlopen(modul.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!pustaka) {
        const char* sebab = ::dlerror();
        std::error_code ada;
        if (!std::filesystem::exists(modul, ada))
            throw Error("Modul cetak tidak ada, pasang ulang setoran: " + modul);
        throw Error("Modul cetak tidak dapat dimuat, pasang ulang setoran: " + (sebab ? std::string(sebab) : modul));
    }
    const auto jalankanCetak = reinterpret_cast<FungsiCetak>(::dlsym(pustaka, SimbolCetak));
    if (!jalankanCetak)
        throw Error("Modul cetak tidak lengkap, pasang ulang setoran: " + modul);
    std::string pesan;
    const int status = jalankanCetak(&args, &keluar, &galat, &pesan);
    if (status == UsageProblem)
        throw UsageError{pesan};
    if (!pesan.empty())
        throw Error(pesan);
    return status;
}
#endif

const Register daftar("print", {PerintahCetak, BantuanCetak, print});

} // namespace

} // namespace setoran::cli

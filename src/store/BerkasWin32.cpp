#include "store/Berkas.h"

#include "store/SebabSistem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace setoran {

namespace {

// Windows locks are mandatory: a lock over the records would stop the reads and writes of every other open.
// The lock takes one byte far past the end of any data file instead, which nobody reads or writes.
constexpr DWORD KunciTinggi = 0x7FFFFFFF;

// The most one ReadFile or WriteFile moves.
constexpr std::size_t Potongan = 1u << 30;

// Other opens may read, write, rename and remove the file, as on POSIX.
constexpr DWORD BagiSemua = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE pegangan(std::intptr_t p) {
    return reinterpret_cast<HANDLE>(p);
}

OVERLAPPED pada(std::int64_t off) {
    OVERLAPPED ov{};
    ov.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(off) & 0xFFFFFFFFu);
    ov.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(off) >> 32);
    return ov;
}

OVERLAPPED tempatKunci() {
    OVERLAPPED ov{};
    ov.OffsetHigh = KunciTinggi;
    return ov;
}

// Paths are UTF-8 in the core and UTF-16 for Windows. An invalid sequence fails, as Windows reports it.
bool keLebar(const std::string& teks, std::wstring& lebar) {
    lebar.clear();
    if (teks.empty())
        return true;
    if (teks.size() > static_cast<std::size_t>(INT_MAX)) {
        ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const int panjang = static_cast<int>(teks.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, teks.data(), panjang, nullptr, 0);
    if (n == 0)
        return false;
    lebar.resize(static_cast<std::size_t>(n));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, teks.data(), panjang, lebar.data(), n) == n;
}

std::string keUtf8(const wchar_t* teks, int panjang) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, teks, panjang, nullptr, 0, nullptr, nullptr);
    std::string hasil(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, teks, panjang, hasil.data(), n, nullptr, nullptr);
    return hasil;
}

// The POSIX cause of the same failure, so both systems word it alike; 0 when there is none.
int padananErrno(DWORD kode) {
    switch (kode) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return EIO;
    default:
        return 0;
    }
}

// The words for a Windows error code: the shared Indonesian ones where there are, else the system's own.
std::string teksGalat(DWORD kode) {
    if (const int e = padananErrno(kode))
        return sebabSistem(e);
    wchar_t* pesan = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, kode, 0, reinterpret_cast<LPWSTR>(&pesan), 0, nullptr);
    std::string hasil = n > 0 ? keUtf8(pesan, static_cast<int>(n)) : "galat Windows " + std::to_string(kode);
    ::LocalFree(pesan);
    while (!hasil.empty() && (hasil.back() == '\n' || hasil.back() == '\r' || hasil.back() == ' '))
        hasil.pop_back();
    return hasil;
}

// A write or a cut that Windows refuses with "access denied" is one through a file opened for reading.
std::string sebabTulis(DWORD kode) {
    return kode == ERROR_ACCESS_DENIED ? sebabSistem(EBADF) : teksGalat(kode);
}

bool infoDari(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return ::GetFileInformationByHandle(h, &info) != 0;
}

Berkas::Identitas identitasDari(const BY_HANDLE_FILE_INFORMATION& info) {
    Berkas::Identitas id;
    id.perangkat = info.dwVolumeSerialNumber;
    id.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return id;
}

// Opens a name to look at it, without reading or writing, and without following a link.
HANDLE bukaUntukMelihat(const std::wstring& lebar) {
    return ::CreateFileW(lebar.c_str(), 0, BagiSemua, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Windows has one permission of its own, the read-only attribute; the POSIX bits are made from it.
unsigned izinDari(DWORD atribut) {
    return (atribut & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
}

} // namespace

Berkas::~Berkas() {
    tutup();
}

bool Berkas::gagal() const {
    m_sebab = teksGalat(::GetLastError());
    return false;
}

bool Berkas::buka(const std::string& path, Mode mode) {
    tutup();
    std::wstring lebar;
    if (!keLebar(path, lebar))
        return gagal();
    DWORD akses = GENERIC_READ | GENERIC_WRITE;
    DWORD cara = OPEN_EXISTING;
    switch (mode) {
    case Mode::BacaTulis:
        break;
    case Mode::BacaSaja:
        akses = GENERIC_READ;
        break;
    case Mode::Buat:
        cara = OPEN_ALWAYS;
        break;
    case Mode::BuatBaru:
        cara = CREATE_NEW; // fails on any existing name, a link included
        break;
    }
    if (mode != Mode::BacaTulis && mode != Mode::BacaSaja && terganggu())
        return false;
    const HANDLE h = ::CreateFileW(lebar.c_str(), akses, BagiSemua, nullptr, cara, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A folder does not open as a file; it says so as on POSIX.
        const DWORD kode = ::GetLastError();
        const DWORD atribut = ::GetFileAttributesW(lebar.c_str());
        m_sebab =
            kode == ERROR_ACCESS_DENIED && atribut != INVALID_FILE_ATTRIBUTES && (atribut & FILE_ATTRIBUTE_DIRECTORY)
                ? sebabSistem(EISDIR)
                : teksGalat(kode);
        return false;
    }
    // Devices and pipes open too ("CON", "NUL", "\\.\pipe\..."): only a file on a disk is one.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        m_sebab = SebabBukanBerkasBiasa;
        return false;
    }
    m_pegangan = reinterpret_cast<std::intptr_t>(h);
    return true;
}

void Berkas::tutup() noexcept {
    if (terbuka()) {
        // Windows lets go of a lock some time after the close; unlocking first lets go of it now. A file that
        // holds no lock just says so.
        OVERLAPPED ov = tempatKunci();
        ::UnlockFileEx(pegangan(m_pegangan), 0, 1, 0, &ov);
        ::CloseHandle(pegangan(m_pegangan));
    }
    m_pegangan = -1;
}

std::int64_t Berkas::baca(void* buf, std::size_t len, std::int64_t off) {
    auto* p = static_cast<unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        OVERLAPPED ov = pada(off + static_cast<std::int64_t>(done));
        DWORD n = 0;
        if (!::ReadFile(pegangan(m_pegangan), p + done, static_cast<DWORD>(std::min(len - done, Potongan)), &n, &ov)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            gagal();
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return static_cast<std::int64_t>(done);
}

bool Berkas::tulis(const void* buf, std::size_t len, std::int64_t off) {
    if (terganggu())
        return false;
    const auto* p = static_cast<const unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        OVERLAPPED ov = pada(off + static_cast<std::int64_t>(done));
        DWORD n = 0;
        if (!::WriteFile(pegangan(m_pegangan), p + done, static_cast<DWORD>(std::min(len - done, Potongan)), &n, &ov)) {
            m_sebab = sebabTulis(::GetLastError());
            return false;
        }
        if (n == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return gagal();
        }
        done += n;
    }
    return true;
}

bool Berkas::sinkron() {
    if (terganggu())
        return false;
    return ::FlushFileBuffers(pegangan(m_pegangan)) || gagal();
}

bool Berkas::potong(std::int64_t ukuran) {
    if (terganggu())
        return false;
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = ukuran;
    if (::SetFileInformationByHandle(pegangan(m_pegangan), FileEndOfFileInfo, &info, sizeof info))
        return true;
    m_sebab = sebabTulis(::GetLastError());
    return false;
}

bool Berkas::keadaan(Keadaan& k) const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!infoDari(pegangan(m_pegangan), info))
        return gagal();
    k.ukuran = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // Hundreds of nanoseconds since 1601, as nanoseconds since 1970.
    const std::uint64_t waktu =
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    k.waktuUbahNs = (static_cast<std::int64_t>(waktu) - 116444736000000000) * 100;
    return true;
}

bool Berkas::masihDi(const std::string& path) const {
    std::wstring lebar;
    BY_HANDLE_FILE_INFORMATION milik{};
    if (!keLebar(path, lebar) || !infoDari(pegangan(m_pegangan), milik))
        return false;
    const HANDLE h =
        ::CreateFileW(lebar.c_str(), 0, BagiSemua, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION nama{};
    const bool ada = infoDari(h, nama);
    ::CloseHandle(h);
    return ada && identitasDari(milik) == identitasDari(nama);
}

bool Berkas::identitas(Identitas& id) const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!infoDari(pegangan(m_pegangan), info))
        return gagal();
    id = identitasDari(info);
    return true;
}

bool Berkas::buatBaru(const std::string& path, unsigned izin) {
    tutup();
    if (terganggu())
        return false;
    std::wstring lebar;
    if (!keLebar(path, lebar))
        return gagal();
    // CREATE_NEW fails on any existing name, a link included. Without a write bit the file is read-only, as the
    // C library's chmod makes it.
    const DWORD atribut = (izin & 0222u) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    const HANDLE h =
        ::CreateFileW(lebar.c_str(), GENERIC_READ | GENERIC_WRITE, BagiSemua, nullptr, CREATE_NEW, atribut, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return gagal();
    m_pegangan = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool Berkas::tutupDanPeriksa() {
    const HANDLE h = pegangan(m_pegangan);
    m_pegangan = -1;
    return ::CloseHandle(h) || gagal();
}

std::string Berkas::jalurTerbuka() const {
    // The file's present full name; it names this file as long as nobody renames it.
    wchar_t kecil[MAX_PATH];
    DWORD n = ::GetFinalPathNameByHandleW(pegangan(m_pegangan), kecil, MAX_PATH, FILE_NAME_NORMALIZED);
    if (n > 0 && n < MAX_PATH)
        return keUtf8(kecil, static_cast<int>(n));
    std::wstring besar(n, L'\0');
    n = ::GetFinalPathNameByHandleW(pegangan(m_pegangan), besar.data(), static_cast<DWORD>(besar.size()),
                                    FILE_NAME_NORMALIZED);
    return n > 0 && n < besar.size() ? keUtf8(besar.data(), static_cast<int>(n)) : std::string();
}

bool Berkas::aturIzin(unsigned izin) {
    if (terganggu())
        return false;
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(pegangan(m_pegangan), FileBasicInfo, &info, sizeof info))
        return gagal();
    if (izin & 0222u)
        info.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    else
        info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (info.FileAttributes == 0)
        info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(pegangan(m_pegangan), FileBasicInfo, &info, sizeof info) || gagal();
}

bool Berkas::lihat(const std::string& path, Nama& nama) {
    nama = Nama{};
    std::wstring lebar;
    if (!keLebar(path, lebar))
        return gagal();
    const HANDLE h = bukaUntukMelihat(lebar);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD kode = ::GetLastError();
        if (kode == ERROR_FILE_NOT_FOUND || kode == ERROR_PATH_NOT_FOUND)
            return true;
        m_sebab = teksGalat(kode);
        return false;
    }
    // A device or a pipe has no file information: it is another kind of name, no more is said of it.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        nama.jenis = Nama::Jenis::Lain;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = infoDari(h, info);
    ::CloseHandle(h);
    if (!ok)
        return gagal();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        nama.jenis = Nama::Jenis::Tautan;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        nama.jenis = Nama::Jenis::Lain;
    else
        nama.jenis = Nama::Jenis::Biasa;
    nama.izin = izinDari(info.dwFileAttributes);
    nama.identitas = identitasDari(info);
    return true;
}

bool Berkas::bolehDitulis(const std::string& path) {
    std::wstring lebar;
    if (!keLebar(path, lebar))
        return gagal();
    const HANDLE h = ::CreateFileW(lebar.c_str(), GENERIC_WRITE, BagiSemua, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return gagal();
    ::CloseHandle(h);
    return true;
}

bool Berkas::gantiNama(const std::string& dari, const std::string& ke) {
    if (terganggu())
        return false;
    std::wstring lebarDari;
    std::wstring lebarKe;
    return (keLebar(dari, lebarDari) && keLebar(ke, lebarKe) &&
            ::MoveFileExW(lebarDari.c_str(), lebarKe.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) ||
           gagal();
}

bool Berkas::hapusNama(const std::string& path) {
    if (terganggu())
        return false;
    std::wstring lebar;
    return (keLebar(path, lebar) && ::DeleteFileW(lebar.c_str())) || gagal();
}

bool Berkas::sinkronFolder(const std::string&) {
    if (terganggu())
        return false;
    // A folder has no flush on Windows (FlushFileBuffers takes a file or a volume); NTFS logs the changes to its
    // names itself, and a rename is written through by MOVEFILE_WRITE_THROUGH.
    return true;
}

Berkas::Kunci Berkas::kunci() {
    OVERLAPPED ov = tempatKunci();
    if (::LockFileEx(pegangan(m_pegangan), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov))
        return Kunci::Dapat;
    const DWORD kode = ::GetLastError();
    m_sebab = teksGalat(kode);
    return kode == ERROR_LOCK_VIOLATION ? Kunci::Dipakai : Kunci::Gagal;
}

} // namespace setoran

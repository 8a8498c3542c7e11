#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace setoran::test {

/// Whether the Windows build runs under Wine, which has what Windows has but not all of it.
inline bool DiWine() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

/// Why a check of the windows' measured text sizes is skipped under Wine.
inline constexpr const char* HurufWine =
    "Wine lacks Windows' interface font (Segoe UI): its stand-in has other widths and heights";

/// Why a check of where the sheet's texts end is skipped under Wine.
inline constexpr const char* HurufLembarWine =
    "Wine lacks Times New Roman, the sheet's typeface: it draws with a stand-in of other widths";

/// Whether the windows' measured text sizes can be checked. Under Wine they cannot: the test is marked skipped with
/// why, and its other checks still run.
inline bool UkuranHurufAsli(const char* sebab = HurufWine) {
    if (!DiWine())
        return true;
    [sebab] { GTEST_SKIP() << sebab; }();
    return false;
}

/// Why a test that deletes a file the program holds open is skipped under Wine.
inline constexpr const char* TerhapusWine =
    "Wine keeps the name of an open file that is deleted until it is closed; Windows removes it at once";

} // namespace setoran::test

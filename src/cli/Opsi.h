#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace setoran::cli {

/// What a command takes after its name: its positional arguments, named as in its usage line, all of them
/// required and in this order; the options followed by a value that must be given, those that may be; its flags.
/// A list left out is empty.
struct AturanOpsi {
    std::vector<std::string> posisi{};
    std::vector<std::string> wajib{};
    std::vector<std::string> pilihan{};
    std::vector<std::string> bendera{};
};

/// A command's arguments read by its rules. An argument is an option when it starts with "--" and goes on; the
/// argument after an option with a value is that value, whatever it is. An unknown option, an option without its
/// value, an option or flag given twice, a positional argument too many or too few and a required option left out
/// are refused with UsageError, the first one met named in Indonesian.
class Opsi {
public:
    Opsi(const AturanOpsi& aturan, const std::vector<std::string>& args);

    const std::string& posisi(std::size_t i) const { return m_posisi.at(i); }
    /// The value of an option, when it was given.
    std::optional<std::string> nilai(const std::string& opsi) const;
    /// Every option given with its value.
    const std::map<std::string, std::string>& semuaNilai() const { return m_nilai; }
    bool ada(const std::string& bendera) const { return m_bendera.count(bendera) != 0; }

private:
    std::vector<std::string> m_posisi;
    std::map<std::string, std::string> m_nilai;
    std::set<std::string> m_bendera;
};

} // namespace setoran::cli

#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace setoran::cli {

/// Exit statuses: 0 done, 1 a file or data problem, 2 a usage problem.
enum Status { Ok = 0, DataProblem = 1, UsageProblem = 2 };

/// A usage problem found while reading arguments; main prints its message and exits 2.
struct UsageError {
    std::string message;
};

/// One subcommand of setoran-cli. Each command file registers itself with a static Register object.
struct Command {
    std::string usage; // one line, e.g. "dump FILE"
    std::string help;  // one line saying what it does
    std::function<int(const std::vector<std::string>& args)> run;
};

std::map<std::string, Command>& commands();

/// CSV records gathered and handed to the stream some 64 KiB at a time; kirim() sends the rest.
class KeluaranCsv {
public:
    explicit KeluaranCsv(std::ostream& keluar) : m_keluar(keluar) {}

    void baris(const std::vector<std::string_view>& sel);
    void kirim();

private:
    std::ostream& m_keluar;
    std::string m_isi;
};

struct Register {
    Register(const std::string& name, Command command) { commands()[name] = std::move(command); }
};

} // namespace setoran::cli

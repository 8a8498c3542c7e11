#pragma once

#include <functional>
#include <map>
#include <string>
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

struct Register {
    Register(const std::string& name, Command command) { commands()[name] = std::move(command); }
};

} // namespace setoran::cli

#include "Command.h"

#include "dasar/Error.h"

#include <exception>
#include <iostream>

namespace {

using namespace setoran::cli;

void printHelp(std::ostream& out) {
    out << "Usage: setoran-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const auto& [name, command] : commands())
        out << "  " << command.usage << "\n      " << command.help << "\n";
    out << "\nExit status: 0 done, 1 a file or data problem, 2 a usage problem.\n";
}

int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        throw UsageError{"no command given; see setoran-cli --help"};
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(std::cout);
        return Ok;
    }
    const auto it = commands().find(args[0]);
    if (it == commands().end())
        throw UsageError{"unknown command: " + args[0] + "; see setoran-cli --help"};
    const int status = it->second.run(std::vector<std::string>(args.begin() + 1, args.end()));
    std::cout.flush();
    if (!std::cout)
        throw setoran::IoError("Keluaran tidak dapat ditulis");
    return status;
}

int fail(int status, const std::string& message) {
    std::cerr << "setoran-cli: " << message << std::endl;
    return status;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        return fail(UsageProblem, e.message);
    } catch (const setoran::Error& e) {
        return fail(DataProblem, e.what());
    } catch (const std::exception& e) {
        return fail(DataProblem, e.what());
    } catch (...) {
        return fail(DataProblem, "unexpected error");
    }
}

#include "Command.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "setoran-cli " SETORAN_VERSI "\n";
        return 0;
    }
    return setoran::cli::jalankan(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

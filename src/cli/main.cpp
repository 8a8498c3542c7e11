#include "Command.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The bytes written are those of Linux: a CSV's own CRLF stays CRLF, and a redirected output is the same file.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "setoran-cli " SETORAN_VERSI "\n";
        return 0;
    }
    return setoran::cli::jalankan(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

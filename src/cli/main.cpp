#include "Command.h"

#include <iostream>

int main(int argc, char** argv) {
    return setoran::cli::jalankan(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

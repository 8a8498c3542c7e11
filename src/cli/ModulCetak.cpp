#include "Cetak.h"
#include "Command.h"

#include <exception>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int
setoran_cetak(const std::vector<std::string>* args, std::ostream* keluar, std::ostream* galat, std::string* pesan) {
    using namespace setoran::cli;
    try {
        return cetak(*args, *keluar, *galat);
    } catch (const UsageError& e) {
        *pesan = e.message;
        return UsageProblem;
    } catch (const std::exception& e) {
        *pesan = e.what();
    } catch (...) {
        *pesan = "galat yang tidak terduga";
    }
    return DataProblem;
}

static_assert(std::is_same_v<decltype(&setoran_cetak), setoran::cli::FungsiCetak>,
              "setoran-cli calls the entry by this type");

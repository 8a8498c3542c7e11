#include "Cetak.h"
#include "Command.h"

namespace setoran::cli {

namespace {

// The print command in a program that has Qt itself: the Windows print program and the tests.
const Register daftar("print", {PerintahCetak, BantuanCetak, cetak});

} // namespace

} // namespace setoran::cli

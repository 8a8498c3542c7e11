#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct Bersama;

/// "Impor Data SSP…": the payments of a table file (.xlsx or .csv with the payment table's column titles) into the
/// data file in use, all or none, as the command line's import takes them. Numbers stored already are written
/// over only when the user agrees; the message names the numbers imported, or the rows refused and why.
void imporDataSSP(Bersama& b);

/// Payment numbers as a short list: runs of consecutive numbers as "3-7", in the order given.
QString daftarNomor(const std::vector<std::uint16_t>& nomor);

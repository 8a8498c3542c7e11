#pragma once

#include "store/TDataSSP.h"
#include "store/TSejarah.h"

#include <vector>

namespace setoran {

/// Payments by Nomor, highest first; equal numbers keep their order.
void UrutSSP(std::vector<TDataSSP>& list);

/// History entries by Waktu, latest first; equal times keep their order.
void UrutSejarah(std::vector<TSejarah>& list);

} // namespace setoran

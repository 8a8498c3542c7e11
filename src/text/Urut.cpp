#include "text/Urut.h"

#include <algorithm>
#include <cmath>

namespace setoran {

// A stable sort by descending key gives exactly what the repeated neighbour exchange gives, in n log n.

void UrutSSP(std::vector<TDataSSP>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TDataSSP& a, const TDataSSP& b) { return a.Nomor > b.Nomor; });
}

void UrutSejarah(std::vector<TSejarah>& list) {
    // A damaged file may hold NaN times; they count as the earliest so the ordering stays strict and weak.
    const auto later = [](const TSejarah& a, const TSejarah& b) {
        if (std::isnan(b.Waktu))
            return !std::isnan(a.Waktu);
        return !std::isnan(a.Waktu) && a.Waktu > b.Waktu;
    };
    std::stable_sort(list.begin(), list.end(), later);
}

} // namespace setoran

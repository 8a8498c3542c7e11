#include "store/Urut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace setoran {

namespace {

// A stable sort by descending key gives exactly what the repeated neighbour exchange gives, in n log n.
// Only the keys are sorted; the records are then moved once each into their places.
template <typename T, typename Key, typename Later> void sortDescending(std::vector<T>& list, Key key, Later later) {
    using K = decltype(key(list.front()));
    std::vector<std::pair<K, std::size_t>> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        order.emplace_back(key(list[i]), i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return later(a.first, b.first); });

    // Follow each cycle of the permutation: place i takes the record from order[i].second.
    std::vector<bool> placed(list.size(), false);
    for (std::size_t start = 0; start < list.size(); ++start) {
        if (placed[start])
            continue;
        T held = std::move(list[start]);
        std::size_t i = start;
        while (order[i].second != start) {
            list[i] = std::move(list[order[i].second]);
            placed[i] = true;
            i = order[i].second;
        }
        list[i] = std::move(held);
        placed[i] = true;
    }
}

} // namespace

void UrutSSP(std::vector<TDataSSP>& list) {
    sortDescending(
        list, [](const TDataSSP& t) { return t.Nomor; }, [](std::uint16_t a, std::uint16_t b) { return a > b; });
}

void UrutSejarah(std::vector<TSejarah>& list) {
    // A damaged file may hold NaN times; they count as the earliest so the ordering stays strict and weak.
    const auto later = [](double a, double b) {
        if (std::isnan(b))
            return !std::isnan(a);
        return !std::isnan(a) && a > b;
    };
    sortDescending(
        list, [](const TSejarah& s) { return s.Waktu; }, later);
}

} // namespace setoran

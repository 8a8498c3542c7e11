#pragma once

#include "store/TDataSSP.h"

#include <nlohmann/json.hpp>

namespace setoran::cli {

using Json = nlohmann::ordered_json;

/// The taxpayer's fields under the names dump gives them, in the layout's order (TataLetakSSP): those older
/// versions know, then "NPWP16" and "NITKU" (empty when the record has none).
Json JsonWajibPajak(const TDataSSP& wp);

} // namespace setoran::cli

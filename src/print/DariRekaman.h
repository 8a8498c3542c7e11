#pragma once

#include "print/Lembar.h"
#include "store/TDataSSP.h"

namespace setoran {

/// The sheet of payment t for taxpayer wp, the copy state left empty.
IsiLembar isiLembar(const TDataSSP& wp, const TDataSSP& t);

} // namespace setoran

#pragma once

#include "print/Lembar.h"
#include "store/TDataSSP.h"

namespace setoran {

/// The sheet of payment t for taxpayer wp, the copy state left empty; the NPWP is the one the user knows.
IsiLembar isiLembar(const TDataSSP& wp, const TDataSSP& t);

} // namespace setoran

#pragma once
// The country file for a running program: the user's own newer copy
// (~/.local/share/gridloc/cty.dat on Linux) if there is one, else the one
// in GRIDLOC_DATA, beside the program or installed with it. Null, with the
// reason in *problem, when none can be read. Read once: later calls give the
// same file (or ask again, when none could be read).

#include "countryfile.h"

#include <QString>
#include <memory>

std::shared_ptr<const logbook::CountryFile> loadCountryFile(QString* problem = nullptr);

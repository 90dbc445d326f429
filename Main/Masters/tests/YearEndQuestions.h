#pragma once
// The two questions the year-end window asks, word for word, for every test that closes a year
// through it.

#include "Platform/Prompt/Prompter.h"

namespace YearEndTesting {

inline const Prompt::Message kOthersLoggedOut{" Other WorkStations To Be Logged Out", "Ambrel",
                                              Prompt::Buttons::YesNo, Prompt::Icon::Information, {}};
inline const Prompt::Message kPrintsTaken{"Before proceeding please take prints of all financial statements\r\n"
                                          "               and a Full Backup of Database\r\n"
                                          " Do you want to continue year end process ? ",
                                          "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information, {}};

}  // namespace YearEndTesting

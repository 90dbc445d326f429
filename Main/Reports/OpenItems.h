#pragma once
// The open documents of customers or vendors as on a day, written to Cust_Stat_Tbl for the aged
// reports and the statements by the bank library's answer (AMBBank/OpenItems). The rows carry the run's key, so two
// workstations filling at once keep their own rows; a fill replaces its key's rows in one
// transaction on a connection of its own, and a failed one leaves the earlier rows.

#include <optional>
#include <string>

#include "Platform/Text/DateTime.h"

namespace Reports {

struct OpenItemsRun {
    bool vendors = false;       // AgedPayables, else AgedReceivables
    std::string runKey;         // whose rows: the user and the workstation
    std::string companyPrefix;  // the signed-in company: every branch of it
    Text::DateTime asOn;        // documents and settlements to the end of this day
    // A range of stored party codes, both ends included, or one party; neither: every party.
    std::optional<std::pair<std::string, std::string>> range;
    std::optional<std::string> party;
};

// Throws the database's failure.
void FillOpenItems(const std::string& connectionString, const OpenItemsRun& run);

// The key of this program's runs: the user's identifier and the host's name.
std::string OpenItemsRunKey(const std::string& userId);

}  // namespace Reports

/*
 * Translates a report run into the bank library's query and has it carried out on a fresh
 * connection, and builds the key that tells one run's rows from another's.
 */
#include "Main/Reports/OpenItems.h"

#include <QSysInfo>

#include "Components/AMBBank/OpenItems.h"
#include "Platform/Database/Connection.h"

namespace Reports {

void FillOpenItems(const std::string& connectionString, const OpenItemsRun& run) {
    const AMBBank::OpenItemsQuery query{.party = run.vendors ? AMBSystem::PartyKind::Vendor : AMBSystem::PartyKind::Customer,
                                        .companyPrefix = run.companyPrefix,
                                        .asOn = run.asOn,
                                        .range = run.range,
                                        .partyCode = run.party};
    auto db = Db::Connection::open(connectionString);
    Db::Transaction transaction(*db);
    // A throw from the fill skips the commit below.
    AMBBank::FillOpenItems(*db, query, run.runKey);
    transaction.commit();
}

std::string OpenItemsRunKey(const std::string& userId) {
    // User 7 on host ws1 gives "7@ws1".
    return userId + "@" + QSysInfo::machineHostName().toStdString();
}

}  // namespace Reports

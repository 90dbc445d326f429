#pragma once
// The company's address as printed documents and report headers carry it.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

// The address, "P.O.Box : " with the postal code, the city, the state and the name of the
// company's country, blank parts left out. A country code with no country row adds nothing.
// Empty when the company has no row.
std::string CompanyAddressLine(Db::Connection& db, const std::string& companyPrefix);

}  // namespace AMBSystem

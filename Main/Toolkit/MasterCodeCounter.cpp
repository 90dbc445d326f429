#include "Main/Toolkit/MasterCodeCounter.h"

#include <stdexcept>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {
namespace {

struct CounterUse {
    const char* column;        // of Default_General_Preferences
    const char* table;         // where the codes are stored
    const char* codeColumn;
    bool withBranchPrefix;     // stored as company + branch prefix + code, else company prefix + code
    const char* name;          // for the messages: "Tax Code"
};

const CounterUse& useOf(MasterCounter counter) {
    static const CounterUse uses[] = {
        {"CustomerNextNo", "Customer_Master", "Customer_Code", false, "Customer Code"},
        {"VendorNextNo", "Vendor_Master", "Vendor_Code", false, "Vendor Code"},
        {"ItemNextNo", "Item_Master", "Item_Code", false, "Item Code"},
        {"TaxCodeNextNo", "TaxCodeMaster", "Tax_Code", true, "Tax Code"},
        {"TaxAuthorityNextNo", "TaxAuthorities", "Code", true, "Tax Authority Code"},
    };
    return uses[static_cast<int>(counter)];
}

}  // namespace

std::optional<std::string> DrawMasterCode(Db::Connection& db, MasterCounter counter, const std::string& companyPrefix,
                                          const std::string& branchPrefix) {
    if (!db.inTransaction()) throw std::logic_error("A master code is drawn inside the transaction that stores it");
    const CounterUse& use = useOf(counter);
    const std::string column = use.column;
    const Db::Recordset row = db.queryForUpdate(
        "SELECT " + column + " FROM Default_General_Preferences WHERE Branch_Prefix = ?", {branchPrefix});
    // No row, a Null or a text that is no number (the embedded database stores what it is given).
    const std::string next = row.empty() ? std::string() : row.field(size_t{0}).toString();
    if (!Text::IsNumeric(next)) {
        ShowInformation("The next " + std::string(use.name) + " of branch " + branchPrefix + " is not set: set " +
                        column + " in the branch's general preferences.");
        return std::nullopt;
    }
    const int64_t number = Text::CLng(next);
    const std::string code = std::to_string(number);
    const std::string stored = companyPrefix + (use.withBranchPrefix ? branchPrefix : "") + code;
    if (!db.query("SELECT 1 FROM " + std::string(use.table) + " WHERE " + use.codeColumn + " = ?", {stored}).empty()) {
        ShowInformation(std::string(use.name) + " " + code + " Already Exists,");
        return std::nullopt;
    }
    db.execute("UPDATE Default_General_Preferences SET " + column + " = ? WHERE Branch_Prefix = ?",
               {number + 1, branchPrefix});
    return code;
}

}  // namespace Toolkit

#pragma once
// An inventory adjustment: lines that raise or lower items' stock at locations without a purchase
// or a sale. Saved under a temporary number ("TMP"), re-saved while not processed, loaded back,
// and processed once into its final number, the stock figures, location stock, the stock ledger,
// purchase batches and, when the branch posts adjustments, the general ledger.
//
// Create_Adjustment, Update_Adjustment and Process_Adjustment write on the caller's open
// connection inside its transaction and never commit; on False the caller rolls back.
// Get_Adjustment reads committed rows through a connection of its own; Process_Adjustment reads
// the document on the caller's connection.

#include <memory>
#include <string>

#include "Components/AMBInventory/InventoryAdjustmentDetails.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {
class DocumentPosting;
}

namespace AMBSystem {
class CounterTransaction;
}

namespace AMBInventory {

// The rows an adjustment keeps under its number.
inline constexpr AMBSystem::DocumentTables AdjustmentTables = AMBSystem::Kinds::Adjustment.tables;
inline const AMBSystem::DocumentKind AdjustmentKind{
    .tables = AdjustmentTables,
    .dateColumn = AMBSystem::Kinds::Adjustment.dateColumn,
    .missingText = "Invalid No:",
    .processedText = "The adjustment {number} is already processed.",
    .numberTexts = {.taken = "Adjustment No.", .noLines = {}},
    .balanced = &AMBAccounts::SettleDocumentBalance};

class InventoryAdjustment {
public:
    bool SyncFlag = false;    // processing works on AdjNo and the lines as handed over; no renumbering
    double ManualDocIdentity = 0;
    bool DocFlag = false;  // numbered by hand: processing takes ManualDocIdentity
    bool ProcessedFlag = false;  // out of Get_Adjustment
    bool CancelFlag = false;     // out of Get_Adjustment
    std::string ADOConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string DocumentPrefix;  // the adjustments' series
    std::string StockMovementPrefix;
    std::string PurchaseLogPrefix;
    std::string AdjNo;
    std::string AdjIdentity;  // bare after Create_Adjustment; from the eighth character after Get_Adjustment
    Text::DateTime AdjDate;
    std::string Comments;
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;

    // The held lines (shared with the caller), or a new empty collection that is not kept.
    std::shared_ptr<InventoryAdjustmentDetails> AdjustmentDetails() const;
    void setAdjustmentDetails(std::shared_ptr<InventoryAdjustmentDetails> lines) { lines_ = std::move(lines); }

    const std::string& ErrDesc() const { return errDesc_; }

    bool Create_Adjustment();
    // Rewrites the date, the comment and every line of the unprocessed document AdjNo.
    bool Update_Adjustment();
    bool Get_Adjustment();
    bool Process_Adjustment();

private:
    struct Preferences {
        std::string adjustmentAccount;
        bool posting = false;
    };

    bool fail(std::string message);
    bool ValidateAdjustment();
    bool SaveAdjustmentMaster(Db::Connection& db, AMBSystem::MasterSave kind);
    bool SaveAdjustmentDetails(Db::Connection& db);
    // Get_Adjustment on the given connection, or on one of its own when none is given.
    bool readAdjustment(Db::Connection* connection);
    void LoadAdjustmentDetails(Db::Connection& db);  // the connection that read the master

    bool Get_Adjustment_Preferences(Db::Connection& db, Preferences& preferences);
    // The stock series' counters, then the document's items in code order.
    void lockStock(Db::Connection& db);
    bool Post_Adjustment_Stock(Db::Connection& db);
    bool Post_Adjustment_GL(Db::Connection& db, const Preferences& preferences);
    // One ledger line, held in the document's posting.
    bool Insert_Adjustment_GL_Line(Db::Connection& db, AMBAccounts::DocumentPosting& document,
                                   const std::string& account, const std::string& itemCode, bool debit, double amount);

    std::shared_ptr<InventoryAdjustmentDetails> lines_;
    std::string errDesc_;
};

}  // namespace AMBInventory

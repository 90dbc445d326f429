#include "Components/AMBSystem/DocumentNumbering.h"

#include <cmath>
#include <limits>

#include "Components/AMBSystem/CounterFailure.h"
#include "Platform/Text/Convert.h"

namespace AMBSystem {

std::string DocumentSeries::temporaryNumber(int64_t identity) const {
    return company + branch + document + "TMP" + std::to_string(identity);
}

std::string DocumentSeries::finalNumber(int64_t identity) const {
    return company + branch + document + std::to_string(identity);
}

ProcessingSteps ProcessingSteps::For(bool onlineFlag, bool syncFlag) {
    if (onlineFlag) return {true, true, true, true};
    if (syncFlag) return {false, false, true, false};
    return {true, true, false, true};
}

bool DocumentNumbering::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool DocumentNumbering::draw(Db::Connection& db, bool temporary) {
    counter_.emplace();
    counter_->CompanyPrefix = series_.company;
    counter_->BranchPrefix = series_.branch;
    counter_->DocumentPrefix = series_.document;
    if (!counter_->Get_Last_Counter(db, temporary)) {
        const std::string failure = CounterFailure(*counter_);
        counter_.reset();
        return fail(failure);
    }
    identity_ = Text::CLng(counter_->NextDocumentNo());
    return true;
}

bool DocumentNumbering::drawTemporary(Db::Connection& db) {
    manualIdentity_.reset();
    return draw(db, true);
}

bool DocumentNumbering::drawFinal(Db::Connection& db, bool manual, double manualIdentity) {
    if (!manual) {
        manualIdentity_.reset();
        return draw(db, false);
    }
    const double rounded = std::nearbyint(manualIdentity);
    if (!(rounded > 0) || rounded > std::numeric_limits<int32_t>::max())
        return fail("Invalid Document No. " + Text::CStr(manualIdentity));
    counter_.reset();
    identity_ = static_cast<int32_t>(rounded);
    manualIdentity_ = identity_;
    return true;
}

bool DocumentNumbering::complete(Db::Connection& db) {
    if (manualIdentity_) {
        db.execute("UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE Document_Prefix = ? AND "
                   "Company_Prefix = ? AND Branch_Prefix = ? AND Document_Next_No <= ?",
                   {int64_t{*manualIdentity_} + 1, Text::DateTime::now(), series_.document, series_.company,
                    series_.branch, int64_t{*manualIdentity_}});
        return true;
    }
    if (!counter_) return fail("No document number was drawn");
    const bool raised = counter_->Increase_Counter();
    if (!raised) errDesc_ = counter_->ErrDesc();
    counter_.reset();
    return raised;
}

int64_t RenumberDocument(Db::Connection& db, const DocumentTables& t, const std::string& temporaryNo,
                         const std::string& finalNo, int32_t identity, const Text::DateTime& lastUpdate) {
    db.execute(std::string("UPDATE ") + t.master + " SET " + t.numberColumn + " = ?, " + t.identityColumn + " = ?, " +
                   t.processedColumn + " = 1, Last_Update = ? WHERE " + t.numberColumn + " = ?",
               {finalNo, int64_t{identity}, lastUpdate, temporaryNo});
    return db.execute(std::string("UPDATE ") + t.detail + " SET " + t.numberColumn + " = ?, Last_Update = ? WHERE " +
                          t.numberColumn + " = ?",
                      {finalNo, lastUpdate, temporaryNo});
}

}  // namespace AMBSystem

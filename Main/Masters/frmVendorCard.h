#pragma once
// The vendor card: the vendors of the current company through the purchase library's Vendor.

#include "Main/Masters/PartyCard.h"

namespace Masters {

class frmVendorCard : public PartyCard {
    Q_OBJECT
public:
    explicit frmVendorCard(QWidget* parent = nullptr);
    // Also warns when the branch's account preferences name no payables account.
    void NewRecord() override;

protected:
    bool loadParty(const std::string& code, PartyRecord& party) override;
    std::optional<double> readBalance(const std::string& code) override;
    bool storeParty(const PartyRecord& party, bool isNew, std::string& error) override;
    std::optional<OpeningDocument> openingDocument(const std::string& code, std::string& error) override;
    bool openingDocumentAdjusted(const std::string& code, const OpeningDocument& document) override;
    bool removeOpeningDocument(Db::Connection& db, const std::string& code, const OpeningDocument& document,
                               std::string& error) override;
    bool deletionAllowed(Db::Connection& db, const std::string& code, std::string& error) override;
    bool deleteStored(const std::string& code, std::string& error) override;
};

}  // namespace Masters

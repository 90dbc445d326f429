/*
 * Gives PartyCard its customer steps: loading, storing, opening balance documents and deletion,
 * all exchanged as PartyRecord and OpeningDocument values so that the library's Customer type
 * stays out of this header.
 */
#pragma once
// The customer card: the customers of the current company through the sales library's Customer.

#include "Main/Masters/PartyCard.h"

namespace Masters {

class frmCustomerCard : public PartyCard {
    Q_OBJECT
public:
    explicit frmCustomerCard(QWidget* parent = nullptr);

protected:
    bool loadParty(const std::string& code, PartyRecord& party) override;
    // An empty result means the balance could not be read, not that it is zero.
    std::optional<double> readBalance(const std::string& code) override;
    // error is written only when the result is false.
    bool storeParty(const PartyRecord& party, bool isNew, std::string& error) override;
    std::optional<OpeningDocument> openingDocument(const std::string& code, std::string& error) override;
    bool openingDocumentAdjusted(const std::string& code, const OpeningDocument& document) override;
    bool removeOpeningDocument(Db::Connection& db, const std::string& code, const OpeningDocument& document,
                               std::string& error) override;
    bool deletionAllowed(Db::Connection& db, const std::string& code, std::string& error) override;
    bool deleteStored(const std::string& code, std::string& error) override;
};

}  // namespace Masters

#pragma once
// The sales order: a customer's order typed item by item. A typed item brings its default unit;
// each edit settles the line (quantity, price, discount percent or per unit, amount) under the
// unit's minimum price and the item's stock warnings, and the footer follows (cash discount as a
// percentage or an amount). Save stores it under a temporary number, Process saves once more and
// has the library give it its final number and make its follow-ups; Preview and Print run its
// template. A processed order only shows.

#include <string>
#include <string_view>

#include "Main/Sales/CustomerLinesForm.h"

class QLabel;
class QLineEdit;

namespace AMBSales {
class SalesOrder;
}

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kSalesOrderModule = "AMB.SalesOrder";

class frmSalesOrder : public CustomerLinesForm {
    Q_OBJECT
public:
    explicit frmSalesOrder(QWidget* parent = nullptr);

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();

    // The customer of that full code into the header (credit terms); false when there is none.
    bool CustomerDisplay(const std::string& customerCode) override;

    bool Validation();
    bool SaveOrder();
    bool Process();

    // Shows the stored order of that full number; a failure is reported and leaves a new order.
    void DisplayOrders(const std::string& orderNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupOrder();
    void LookupLocation();

    // ---- the figures ----
    void GridTotal();

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void connectEvents();

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel) override;
    void afterEdit(int row, int col) override;
    void itemEntered(int row);
    bool GetUnitDetails(int row);
    void lookupItem() override;
    AMBAccounts::DocumentFigures workedFigures(const GridModel::Grid& grid,
                                               AMBAccounts::FooterDiscount discount) const override;
    void deleteLine() override;

    // ---- storing ----
    void setHeader(AMBSales::SalesOrder& order) const;

    // What the user does not see.
    QLabel* cboLocationID_ = nullptr;
    QLineEdit* txtQuotationNo_ = nullptr;
    QLineEdit* cboCurrency_ = nullptr;

    bool IsDelivered = false;
    bool IsInvoiced = false;
    bool IsPaid = false;
};

}  // namespace Sales

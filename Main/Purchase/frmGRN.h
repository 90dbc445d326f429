#pragma once
// The goods received note ("Purchase Receive"): the outstanding lines of one processed local
// purchase order, each ticked and given the quantity received and the location it goes to. Save
// stores it under a temporary number, Process saves once more and has the library number it, take
// the goods into stock and post them; Preview and Print run its template. A processed or
// cancelled note only shows, in a grid of eight columns.

#include <string>
#include <string_view>

#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Db {
class Recordset;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Purchase {

// The module its failures are recorded under.
inline constexpr const char* kGRNModule = "AMB.GRN";

class frmGRN : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmGRN(QWidget* parent = nullptr);
    ~frmGRN() override;

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();

    // ---- the order and its lines ----
    void LookupOrder();
    // The order's header and its outstanding lines (full order number).
    void DisplayLPOItems(const std::string& orderNo);
    // What the other, uncancelled notes of the order hold on the order line.
    double SavedItems(const std::string& orderNo, int orderLine) const;
    void TotalAmount();

    // ---- storing ----
    bool Validation();
    bool SaveGRN();
    bool ProcessGRN();
    void Printing(const std::string& mode) override;

    // ---- stored notes ----
    void LookupGRN();
    void DisplayGRN(const std::string& grnNo);
    void Display(std::string_view member, const std::string& documentNo) override;
    void ProcessedGridSetting();

protected:
    void followSetup() override;

private:
    void buildHeader();
    void buildGrid();
    void layGridOut();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    // Refuses the received quantity of the row: told, unticked, and the cell edited again.
    void refuseQuantity(int row, const std::string& message);
    void workLineOut(int row);
    // Writes an order line (a row of LPO_Detail) into the grid row as outstanding.
    void writeOrderLine(int row, const Db::Recordset& line, const std::string& orderNo);
    // The order's tax code's rate as the books now hold it, shown on its taxable lines.
    void readBooksTaxRate(Db::Connection& db);
    void showProcessedLines(const Db::Recordset& lines);
    void showSavedLines(Db::Recordset& lines, const std::string& orderNo);

    QGroupBox* fraLPO_;
    Toolkit::FieldFrame header_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& ImgGRNNo_;
    Toolkit::DateField& DTPGRNDate_;
    Toolkit::TextField& txtRefNo_;
    Toolkit::DateField& DTPRefDate_;
    QGroupBox* fraVendor_;
    Toolkit::FieldFrame vendor_;
    QLabel* lblOrderNo_;
    Toolkit::LookupImage& ImgOrderLookup_;
    QLabel* lblOrderDate_;
    QLabel* lblVendorCode_;
    Toolkit::TextField& txtVendorName_;

    Toolkit::GridView* flex_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtGRNNo_ = nullptr;
    QLineEdit* txtOrderNo_ = nullptr;
    QLineEdit* lblSubTotal_ = nullptr;
    QLineEdit* lblFCSubTotal_ = nullptr;

    // The order's tax code, copied at pick-up, and its rate in the books.
    std::string taxCode_;
    std::string taxDescription_;
    double taxRate_ = 0;
    Text::DateTime orderDate_;
    bool loading_ = false;
};

}  // namespace Purchase

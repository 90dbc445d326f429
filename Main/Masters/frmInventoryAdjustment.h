#pragma once
// The inventory adjustment: lines that raise or lower items' stock at locations. Entry checks each
// line as it is typed (type first, then item, location, unit, quantity and cost price); Save
// stores the document under a temporary number, Process saves once more and has the stock library
// give it its final number and move the stock; Preview and Print run "InvAdjustment.rpt" for the
// stored document. A processed or cancelled adjustment only shows.

#include <functional>
#include <string>

#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace AMBInventory {
class InventoryAdjustment;
class InventoryAdjustmentDetails;
}  // namespace AMBInventory

namespace Toolkit {
class DateField;
class GridView;
class MultiLineField;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Masters {

class frmInventoryAdjustment : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmInventoryAdjustment(QWidget* parent = nullptr);

    void NewRecord();
    void ColFormats();
    // Shows the stored adjustment of that full number; a failure leaves the form as it was.
    void DisplayAdjustment(const std::string& adjNo);
    void Display(std::string_view member, const std::string& number) override;
    // Locks (or opens) the header and the storing actions.
    void Locking(bool flag) override;
    // The unit's code, quantity, stock at the line's location and cost price into the current row.
    bool FillUnitDetails(const std::string& itemCode, const std::string& unitName);

    bool SaveAdjustment();
    bool ProcessAdjustment();
    // "Preview" or "Print".
    void Printing(const std::string& printType) override;

    // The adjustment lookup and the lookup of the current cell (item or location).
    void LookupAdjustment();
    void CellLookup();

private:
    void buildControls();
    void Init();
    void layOutGrid();
    void saveClicked();
    void processClicked();

    // Entry (the grid's events).
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cursorMoved();
    void cellChanged();
    void removeLine(int row);
    void chooseUnitList(int row);
    void itemEntered(int row);
    void locationEntered(int row);
    void quantityEntered(int row);
    void priceEntered(int row);
    // The row's amount as the library works and stores it, from its quantity and price.
    void showAmount(int row);
    void lookUpItem(int row);
    void lookUpLocation(int row);
    bool fillStockInHand(int row, const std::string& itemCode, double unitQty);
    bool fillUnitCost(int row, const std::string& itemCode, int32_t unitCode);
    void showLines(const AMBInventory::InventoryAdjustmentDetails& lines);

    // Storing.
    void setHeader(AMBInventory::InventoryAdjustment& adjustment, Db::Connection& db) const;
    bool addLines(AMBInventory::InventoryAdjustmentDetails& lines);
    bool runVerb(const char* method, AMBInventory::InventoryAdjustment& adjustment, const std::function<bool()>& verb,
                 const std::function<void(Db::Connection&)>& afterRefusal = {});
    std::string companyPrefix() const;

    QGroupBox* fraHeader_;
    Toolkit::FieldFrame header_;
    Toolkit::TextField& txtADJIdentity_;
    Toolkit::LookupImage& imgAdjustmentLookup_;
    Toolkit::DateField& dtpADJDate_;
    QWidget* fraFooter_;
    Toolkit::FieldFrame footer_;
    Toolkit::MultiLineField& txtComments_;
    Toolkit::GridView* flex_ = nullptr;
    QLineEdit* txtADJNo_ = nullptr;
    int currentRow_ = 0;
    int currentCol_ = 0;
    int lastCol_ = 0;
};

}  // namespace Masters

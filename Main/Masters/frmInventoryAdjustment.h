#pragma once
// The inventory adjustment: lines that raise or lower items' stock at locations. Entry checks each
// line as it is typed (type first, then item, location, unit, quantity and cost price); Save
// stores the document under a temporary number, Process saves once more and has the stock library
// give it its final number and move the stock; Preview and Print run "InvAdjustment.rpt" for the
// stored document. A processed or cancelled adjustment only shows.

#include <functional>
#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Text/DateTime.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBInventory {
class InventoryAdjustment;
class InventoryAdjustmentDetails;
}  // namespace AMBInventory

namespace Toolkit {
class GridView;
class LookupImage;
}  // namespace Toolkit

namespace Masters {

class frmInventoryAdjustment : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustment(QWidget* parent = nullptr);

    void NewRecord();
    void ColFormats();
    // Shows the stored adjustment of that full number; a failure leaves the form as it was.
    void DisplayAdjustment(const std::string& adjNo);
    // Locks (or opens) the header and the storing actions.
    void Locking(bool flag);
    // The unit's code, quantity, stock at the line's location and cost price into the current row.
    bool FillUnitDetails(const std::string& itemCode, const std::string& unitName);

    bool SaveAdjustment();
    bool ProcessAdjustment();
    // "Preview" or "Print".
    void Printing(const std::string& printType);

    // The adjustment lookup and the lookup of the current cell (item or location).
    void LookupAdjustment();
    void CellLookup();

    bool editable() const { return editable_; }
    // Runs a filled report job; the program's report host unless a test reads the job instead.
    std::function<bool(Reporting::ReportJob)> RunReport;

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void showEvent(QShowEvent* event) override;

    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    void buildControls();
    void buildPrintMenu();
    void Init();
    void layOutGrid();
    void setStatus(const std::string& status);
    void setSaveCaption(const char* caption);
    void takeActionTime();
    void saveClicked();
    void processClicked();
    void showOptions();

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
    void lookUpItem(int row);
    void lookUpLocation(int row);
    bool fillStockInHand(int row, const std::string& itemCode, double unitQty);
    bool fillUnitCost(int row, const std::string& itemCode, int32_t unitCode);
    void showLines(const AMBInventory::InventoryAdjustmentDetails& lines);

    // Storing.
    void setHeader(AMBInventory::InventoryAdjustment& adjustment, Db::Connection& db) const;
    bool addLines(AMBInventory::InventoryAdjustmentDetails& lines);
    bool askManualNumber(bool& docFlag, double& manualIdentity);
    void resetCounterLock(Db::Connection& db);
    bool runVerb(const char* method, AMBInventory::InventoryAdjustment& adjustment, const std::function<bool()>& verb,
                 const std::function<void(Db::Connection&)>& afterRefusal = {});
    std::string companyPrefix() const;

    Toolkit::GridView* flex_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLineEdit* txtADJIdentity_ = nullptr;
    QLineEdit* txtADJNo_ = nullptr;
    Toolkit::LookupImage* imgAdjustmentLookup_ = nullptr;
    QDateEdit* dtpADJDate_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    int currentRow_ = 0;
    int currentCol_ = 0;
    int lastCol_ = 0;
    bool editable_ = false;
    bool locked_ = false;
    Text::DateTime actionTime_;
};

}  // namespace Masters

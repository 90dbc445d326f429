#pragma once
// The shape the sales order and the direct delivery share: a document frame (number with its
// lookup, date), a customer frame (code with its lookup, name), a grid of item lines typed item by
// item and a footer of comments and totals (sub total, discount percentage and amount, total),
// with the customer's code taken on Enter or on leaving its box and the discount following the
// box that drives it. What tells the two apart is a CustomerLinesShape; each form keeps its own
// steps for its lines, its locking, storing and showing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/NumberFrame.h"
#include "Main/Toolkit/PartyFrame.h"
#include "Main/Toolkit/ItemLines.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
struct PickedItem;
}  // namespace Toolkit

namespace Sales {

struct CustomerLinesShape {
    Toolkit::DocumentDescription document;  // its caption captions the document frame too
    int widthTwips;
    int heightTwips;
    // The document frame: its object name, the number's caption and lookup, the date.
    const char* frameName;
    const char* numberCaption;
    const char* numberLookup;
    const char* dateName;
    bool referenceFields = false;  // "txtPONo" and "dtpPODate" after the date
    // The customer frame: the name box and its length (0: any); the lookup's caption.
    const char* customerNameBox;
    int customerNameLength = 0;
    const char* customerLookupCaption = "Customer Code Lookup";
    bool locationField = false;  // "cboLocationName" with "ImgLocationLookup" after the name
    // The footer's discount captions and their length.
    const char* discPercentCaption;
    const char* discAmountCaption;
    int discountLength;
    bool totalsDisabled = false;     // the worked-out totals disabled rather than read-only
    bool percentAmountKeys = false;  // the percentage takes amount keys as the amount does
    bool discountLeftMarksChanged = false;
    // What the user does not see.
    const char* numberBox;
    const char* payTypeBox;
    // The grid and the columns whose typed figures it takes as numbers.
    std::vector<int> typedFigures = {};
    const char* layout;
    int columns;
    Toolkit::ItemLineColumns lineColumns;
    LineFigureColumns figureColumns;
    LineEntryTexts entryTexts;
    Toolkit::ItemLineDigits digits;  // the lines' figures when the footer sums them
    // Printing a stored one.
    const Toolkit::DocumentPrint* print;
    const char* printTemplate;
};

class CustomerLinesForm : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    ~CustomerLinesForm() override;

    // The customer of that full code into the header; false when there is none.
    virtual bool CustomerDisplay(const std::string& customerCode) = 0;
    // The active customer picked in the lookup into the header.
    void LookupCustomer();

    // The document's figures as the library works them out, the discount given by the driving box:
    // the lines' amounts and the footer shown as the document stores them.
    void NetTotal(Toolkit::DiscountDriver driver);
    void Printing(const std::string& mode) override;

protected:
    CustomerLinesForm(const CustomerLinesShape& shape, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void beforeEdit(int row, int col, bool& cancel) = 0;
    virtual void afterEdit(int row, int col) = 0;
    virtual void lookupItem() = 0;
    // The library's figures of the grid's lines with that footer discount.
    virtual AMBAccounts::DocumentFigures workedFigures(const GridModel::Grid& grid,
                                                       AMBAccounts::FooterDiscount discount) const = 0;
    virtual void deleteLine() = 0;
    // The line worked out again, then the footer, the discount following its percentage.
    void recalculate(int row);

    // The grid laid out anew from its stored layout, one empty line, each change settling its line.
    void layOutGrid();
    // The customer of that full code into the code, name, payment terms and pay type "Credit":
    // its full code as stored, trimmed; nothing when there is none.
    std::optional<std::string> showCustomer(const std::string& customerCode);
    // Items sold by the amount (types 1, 2 and 4) open the amount; the others keep it closed.
    void amountOpensBySale(int row, bool& cancel) const;
    // The item picked in the sales documents' lookup for the line under the cursor, its code and
    // name written; nothing when the cursor is not on an item code or nothing was picked.
    std::optional<Toolkit::PickedItem> pickItem(int& row);
    void discountAmountLeft();
    // A stored document's lines read with the company's digits, as the lines typed do.
    void showStoredFigures();

    const CustomerLinesShape& shape_;
    Toolkit::NumberFrame header_;
    Toolkit::TextField* txtPONo_ = nullptr;
    Toolkit::DateField* dtpPODate_ = nullptr;
    Toolkit::PartyFrame customer_;
    Toolkit::TextField* cboLocationName_ = nullptr;
    Toolkit::LookupImage* ImgLocationLookup_ = nullptr;
    FooterFrames footerFrames_;
    Toolkit::TextField& txtFCSubTotal_;
    Toolkit::TextField& txtFcDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtFCTotalAmt_;

    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<Toolkit::ItemLines> lines_;
    std::unique_ptr<SalesLineEntry> entry_;
    std::unique_ptr<FooterBoxes> footer_;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QLineEdit* txtNumber_ = nullptr;
    QLineEdit* txtPaymentTerms_ = nullptr;
    QComboBox* payType_ = nullptr;

    bool IsProcessed = false;
    double PriceBeforeEdit = 0;

private:
    // The fields a shape adds to the frames; they return nothing the members hold.
    void declareReferenceFields();
    void declareLocationField();
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void customerCodeEntered();
    void customerCodeLeft();
};

}  // namespace Sales

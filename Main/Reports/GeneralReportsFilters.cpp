// The report centre's filter panel: the frames of the footer, the all-boxes, the period pickers and
// their one bounding rule, and the set-up of each report row (ReportFilterSetups.h).

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <array>

#include "Main/Reports/ReportFilterSetups.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Reports {

namespace {

constexpr int kFrameHeight = 1005;  // twips
constexpr int kPeriodLeft = 60;
constexpr int kSelectionLeft = 2760;
// 60 + 2700 = 2760, so the period frame ends exactly where the selection frame begins; a change to
// one of the three numbers needs the others checked.
constexpr int kPeriodWidth = 2700;  // up to the selection frame's place, for the dates' four-figure years
constexpr int kSelectionWidth = 4140;

// Holds the visible ID boxes together with the hidden number boxes, so that clearing the range
// empties both.
const std::vector<const char*> kCustomerBoxes = {"txtCustIDFrom", "txtCustIDTo", "txtCustNoFrom", "txtCustNoTo"};
const std::vector<const char*> kVendorBoxes = {"txtVenIDFrom", "txtVenIDTo", "txtVenNoFrom", "txtVenNoTo"};

// The date's day moved to the given day, or to the month's last where the month is shorter.
Text::DateTime withDay(const Text::DateTime& date, int day) {
    // Day 31 in April gives 30, and in February 2023 gives 28; day 1 is never changed.
    const int last = QDate(date.year(), date.month(), 1).daysInMonth();
    return Text::DateTime::fromDate(date.year(), date.month(), std::min(day, last));
}

}  // namespace

// The width also decides the place: kPeriodWidth puts the frame on the left, any other width at
// the selection place. The two widths must therefore stay different. The frame starts hidden and
// is found later by its exact object name.
Toolkit::FieldFrame& frmGeneralReports::addFrame(const char* objectName, const char* caption, int widthTwips) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), fraFooter_);
    box->setObjectName(objectName);
    const int left = widthTwips == kPeriodWidth ? kPeriodLeft : kSelectionLeft;
    box->setGeometry(Toolkit::TwipsToPixels(left), 0, Toolkit::TwipsToPixels(widthTwips),
                     Toolkit::TwipsToPixels(kFrameHeight));
    box->hide();
    frames_[objectName] = box;
    // The map holds the field frame by pointer, so the returned reference stays valid while
    // further frames are added.
    auto& fields = *(fieldFrames_[objectName] = std::make_unique<Toolkit::FieldFrame>(*box));
    if (widthTwips == kPeriodWidth) {
        // A caption and a whole date side by side in the period's narrow place.
        QMargins margins = fields.grid().contentsMargins();
        margins.setLeft(4);
        margins.setRight(4);
        fields.grid().setContentsMargins(margins);
        fields.grid().setHorizontalSpacing(4);
    }
    return fields;
}

// The all-box stands at the left end of the frame's title, in the room its six leading blanks leave.
QCheckBox& frmGeneralReports::addAllBox(const char* frameName, const char* objectName,
                                        void (frmGeneralReports::*clicked)()) {
    // The frame becomes the parent, so addFrame must have run for this name.
    auto* box = new QCheckBox(&frame(frameName));
    box->setObjectName(objectName);
    box->move(6, 0);
    box->setChecked(true);
    // Qt sends clicked for the user's click and not for setChecked. Code that ticks the box has to
    // call the handler itself, as tickAll does.
    connect(box, &QCheckBox::clicked, this, clicked);
    return *box;
}

// Builds the controls hidden in their frames, then brings the all-boxes and their fields into
// step. The click handlers at the end look up boxes and images by name, so they have to come after
// everything they use.
void frmGeneralReports::buildFilterPanel() {
    Toolkit::FieldFrame& period = addFrame("fraPeriod", "Period", kPeriodWidth);
    dtpFrom_ = &addField<Toolkit::DateField>(period, "DTPFrom", "Starting  :");
    dtpTo_ = &addField<Toolkit::DateField>(period, "DTPTo", "Ending   :");
    dtpAsOn_ = &addField<Toolkit::DateField>(addFrame("fraPeriod2", "Period", kPeriodWidth), "dtpASOn", "As On  :");
    for (auto [picker, from] : {std::pair{dtpFrom_, true}, std::pair{dtpTo_, false}}) {
        // The field's earlier action is copied into marks before the assignment replaces it, and
        // still runs first. The date is recorded after budgetRule, so typedDates_ keeps the
        // corrected date and not the one first entered.
        picker->changed = [this, picker, from, marks = picker->changed] {
            if (marks) marks();
            budgetRule(from);
            typedDates_[picker] = picker->value();
        };
    }
    // The as-on date is recorded in the same way but is not subject to the budget rule.
    dtpAsOn_->changed = [this, marks = dtpAsOn_->changed] {
        if (marks) marks();
        typedDates_[dtpAsOn_] = dtpAsOn_->value();
    };

    using Self = frmGeneralReports;
    // One row for each selection frame. A null allBox means that the frame has no all-box, and the
    // two member pointers after it are then null too.
    const struct {
        const char* frame;
        const char* caption;  // the frames with an all-box leave room for it with six blanks
        const char* allBox;
        QCheckBox* Self::*allBoxMember;
        void (Self::*allBoxClicked)();
        std::vector<std::array<const char*, 3>> boxes;  // box, caption, lookup image
    } lookupFrames[] = {
        {"fraAccount", "Account #", nullptr, nullptr, nullptr,
         {{"txtStartAccount", "Starting  :", "imgStartingAccount"}, {"txtEndAccount", "Ending   :", "imgEndingAccount"}}},
        {"fraCustomer", "      All Customers", "chkAllCustomers", &Self::chkAllCustomers_, &Self::chkAllCustomersClick,
         {{"txtCustIDFrom", "From    :", "imgCustFrom"}, {"txtCustIDTo", "To       :", "imgCustTo"}}},
        {"fraCust", "Customer", nullptr, nullptr, nullptr, {{"txtCustomer_ID", "ID        :", "imgCustomer_No"}}},
        {"fraVendor", "      All Vendors", "chkAllVendors", &Self::chkAllVendors_, &Self::chkAllVendorsClick,
         {{"txtVenIDFrom", "From    :", "imgVenFrom"}, {"txtVenIDTo", "To        :", "imgVenTo"}}},
        {"fraVen", "Vendor", nullptr, nullptr, nullptr, {{"txtVendorID", "ID   :", "imgVenNo"}}},
        {"fraItem", "Item", nullptr, nullptr, nullptr, {{"txtItemNo", "ID       :", "imgItemID"}}},
        {"fraBank", "      All Banks", "chkAllBanks", &Self::chkAllBanks_, &Self::chkAllBanksClick,
         {{"txtBankID", "Bank ID :", "imgBankLookup"}}},
        {"FraAuthority", "      All Authority", "chkAuthority", &Self::chkAuthority_, &Self::chkAuthorityClick,
         {{"TxtFromAuthority", "From    :", "imgFromAuthority"}, {"txtToAuthority", "To       :", "imgToAuthority"}}},
    };
    // These frames are laid on the same place, one over the other; SetUpFilters hides them and
    // shows at most one.
    for (const auto& f : lookupFrames) {
        Toolkit::FieldFrame& frame = addFrame(f.frame, f.caption, kSelectionWidth);
        // Skipped for rows without an all-box, as writing through the null member pointer would be
        // undefined.
        if (f.allBox) this->*f.allBoxMember = &addAllBox(f.frame, f.allBox, f.allBoxClicked);
        for (const auto& [box, caption, image] : f.boxes) {
            addField<Toolkit::TextField>(frame, box, caption);
            images_[image] = &Toolkit::AddLookupBeside(frame, image);
        }
    }

    // The stored types of bank transactions; the type may be typed as well.
    cboBank_ = new QComboBox(this);
    cboBank_->setObjectName("cboBank");
    cboBank_->setEditable(true);
    cboBank_->addItems({"Deposit", "Withdrawal", "Transfer", "Debit Order", "Credit Note"});
    addFrame("fraBankType", "Bank", kSelectionWidth).addRow(*cboBank_, "Type");

    // The visible combo and the hidden prefix combo run in parallel: row n of one belongs to row n
    // of the other. The activated signal reports the user's choice only, so code that selects a
    // row must set both.
    cboVoucher_ = new QComboBox(this);
    cboVoucher_->setObjectName("cboVoucher");
    addFrame("fraVouchers", "Voucher", kSelectionWidth).addRow(*cboVoucher_, "Type");
    cboVoucherPrefix_ = new QComboBox(this);
    cboVoucherPrefix_->setObjectName("cboVoucherPrefix");
    cboVoucherPrefix_->hide();
    connect(cboVoucher_, &QComboBox::activated, this,
            [this](int index) { cboVoucherPrefix_->setCurrentIndex(index); });

    // The values the reports filter on, out of the user's view.
    for (const char* hidden : {"txtStAccount", "txtEAccount", "txtCustNoFrom", "txtCustNoTo", "txtCustomer_No",
                               "txtVenNoFrom", "txtVenNoTo", "txtVendorNO", "txtItemID", "txtFromAuthorityCode",
                               "txtToAuthorityCode", "txtFromItemID", "txtToItemID"})
        Toolkit::HiddenBox(*this, hidden, 255);
    // A frame too low for its rows at the designed height grows to them: never a box lower than its text.
    for (auto& [name, frame] : frames_)
        frame->resize(frame->width(), std::max(frame->height(), frame->minimumSizeHint().height()));
    // The all-boxes start ticked, their boxes empty and greyed.
    chkAllCustomersClick();
    // Needs the hidden number boxes created above as well, because the handler clears them by name
    // and box() throws for a missing one.
    chkAllVendorsClick();
    chkAllBanksClick();
    chkAuthorityClick();
    connectLookups();
}

// Searches the whole form by object name, with case counting: TxtFromAuthority and txtToAuthority
// begin differently. A misspelt name throws at once instead of giving a null pointer.
QLineEdit& frmGeneralReports::box(const char* objectName) const {
    if (auto* found = findChild<QLineEdit*>(objectName)) return *found;
    throw std::logic_error(std::string("no box ") + objectName);
}

std::string frmGeneralReports::boxText(const char* objectName) const {
    return box(objectName).text().toStdString();
}

void frmGeneralReports::closeImages() {
    for (auto& [name, image] : images_) image->showClosed();
}

// Brings the panel to its base state before a report's own frames are shown: frames hidden,
// all-boxes ticked, dates back on the chosen year. The item boxes are not emptied here;
// SetUpFilters does that where the set-up asks for it.
void frmGeneralReports::FalseFlag() {
    closeImages();
    fraVenfalse();
    fraAccountFalse();
    fraCustomerFalse();
    fraCustFalse();
    fraVendorFalse();
    fraPeriodFalse();
    fraPeriod2False();
    fraVouchersFalse();
    fraBankFalse();
    fraItemFalse();
    fraBAnktypefalse();
    fraAuthorityFalse();
    for (const char* name : {"txtVendorID", "txtStartAccount", "txtEndAccount"}) box(name).clear();
    // The year the user sees in cboYear; without one the pickers keep their dates.
    if (YearStartDate) dtpFrom_->setValue(*YearStartDate);
    if (YearEndDate) dtpTo_->setValue(*YearEndDate);
}

// Without a report name or a set-up for the row it returns before FalseFlag, so the panel stays as
// it was. Otherwise the order matters: the base height and FalseFlag undo the last report's panel,
// and the show steps then build on that state.
void frmGeneralReports::SetUpFilters(int category, int reportIndex) {
    if (ReportName.empty()) return;
    const std::optional<FilterSetup> setup = FindFilterSetup(category, reportIndex);
    if (!setup) return;
    setHeightTwips(BaseHeight);
    FalseFlag();
    showPeriod(setup->period);
    showSelection(setup->selection);
    if (setup->emptiesItem)
        for (const char* name : {"txtItemID", "txtItemNo"}) box(name).clear();
    // Comes last, after the height was set back to BaseHeight and the frames were chosen.
    if (setup->footer) FormResize();
}

// Puts back the dates recorded by the pickers' changed actions, which the set-up may have replaced
// with those of the year. A picker with no recorded date is left alone.
void frmGeneralReports::keepTypedDates() {
    for (const auto& [picker, date] : typedDates_) picker->setValue(date);
}

// Takes over the position only; the frame keeps its own size.
void frmGeneralReports::moveTo(QGroupBox& frame, const QGroupBox& place) { frame.move(place.pos()); }

// A place other than these two shows no period frame, as FalseFlag has hidden both. The as-on
// frame takes the place of fraPeriod, so the two must not be shown together.
void frmGeneralReports::showPeriod(PeriodPlace place) {
    if (place == PeriodPlace::Period) {
        fraPeriodTrue();
    } else if (place == PeriodPlace::AsOn) {
        moveTo(frame("fraPeriod2"), frame("fraPeriod"));
        fraPeriod2True();
    }
}

void frmGeneralReports::showSelection(SelectionFrame selection) {
    using S = SelectionFrame;
    // Pairs each selection with its frame and the method that shows it. The names must match those
    // given to addFrame letter for letter, including the capital in FraAuthority.
    static const std::map<S, std::pair<const char*, void (frmGeneralReports::*)()>> shows = {
        {S::Account, {"fraAccount", &frmGeneralReports::fraAccountTrue}},
        {S::CustomerRange, {"fraCustomer", &frmGeneralReports::fraCustomerTrue}},
        {S::OneCustomer, {"fraCust", &frmGeneralReports::fraCustTrue}},
        {S::VendorRange, {"fraVendor", &frmGeneralReports::fraVendorTrue}},
        {S::OneVendor, {"fraVen", &frmGeneralReports::fraVenTrue}},
        {S::Item, {"fraItem", &frmGeneralReports::fraItemTrue}},
        {S::Bank, {"fraBank", &frmGeneralReports::fraBankTrue}},
        {S::BankType, {"fraBankType", &frmGeneralReports::fraBAnktypetrue}},
        {S::JournalVouchers, {"fraVouchers", &frmGeneralReports::fraVouchersTrue}},
        {S::MemoVouchers, {"fraVouchers", &frmGeneralReports::fraVouchersTrue}},
        {S::Authority, {"FraAuthority", &frmGeneralReports::fraAuthorityTrue}},
    };
    const auto found = shows.find(selection);
    // A selection without a row in the table leaves the selection place empty.
    if (found == shows.end()) return;
    // Both voucher selections share one frame and differ in how the combos are filled. Filling
    // comes before the frame is shown, because fraVouchersTrue selects the first row.
    if (selection == S::JournalVouchers) Toolkit::FillVoucherTypeCombo(*cboVoucher_, *cboVoucherPrefix_, true);
    if (selection == S::MemoVouchers)
        Toolkit::Populate_Type(*cboVoucher_, *cboVoucherPrefix_, true, "AMB.GeneralReports");
    moveTo(frame(found->second.first), frame("fraAccount"));
    (this->*found->second.second)();
}

// ---- show and hide ----

namespace {
void showFrame(QGroupBox& frame, bool shown) {
    frame.setVisible(shown);
    frame.setEnabled(shown);
}
}  // namespace

// Enables the pickers one by one, since fraPeriodFalse disabled them apart from the frame. With a
// chosen year its first and last day replace the dates; without one the dates stay.
void frmGeneralReports::fraPeriodTrue() {
    showFrame(frame("fraPeriod"), true);
    dtpFrom_->widget().setEnabled(true);
    dtpTo_->widget().setEnabled(true);
    if (YearStartDate) dtpFrom_->setValue(*YearStartDate);
    if (YearEndDate) dtpTo_->setValue(*YearEndDate);
}

void frmGeneralReports::fraPeriodFalse() {
    showFrame(frame("fraPeriod"), false);
    dtpFrom_->widget().setEnabled(false);
    dtpTo_->widget().setEnabled(false);
}

void frmGeneralReports::fraPeriod2True() {
    showFrame(frame("fraPeriod2"), true);
    dtpAsOn_->widget().setEnabled(true);
}

// Sets the as-on date on hiding, so that the frame next opens on the year's last day;
// fraPeriod2True leaves the date alone.
void frmGeneralReports::fraPeriod2False() {
    showFrame(frame("fraPeriod2"), false);
    dtpAsOn_->widget().setEnabled(false);
    if (YearEndDate) dtpAsOn_->setValue(*YearEndDate);
}

// The images are switched apart from the frame, as the hiding method disables them one by one. An
// unknown image name throws from at().
void frmGeneralReports::fraAccountTrue() {
    showFrame(frame("fraAccount"), true);
    for (const char* image : {"imgStartingAccount", "imgEndingAccount"}) images_.at(image)->setEnabled(true);
    box("txtStartAccount").clear();
    box("txtEndAccount").clear();
}

void frmGeneralReports::fraAccountFalse() {
    showFrame(frame("fraAccount"), false);
    for (const char* image : {"imgStartingAccount", "imgEndingAccount"}) images_.at(image)->setEnabled(false);
    box("txtStartAccount").clear();
    box("txtEndAccount").clear();
}

void frmGeneralReports::fraCustomerTrue() {
    showFrame(frame("fraCustomer"), true);
    // Enough to empty the range: if the box was unticked, the handler clears the fields, and if it
    // was ticked, they were cleared along with the tick.
    tickAll(*chkAllCustomers_, &frmGeneralReports::chkAllCustomersClick);
}

void frmGeneralReports::fraCustomerFalse() {
    showFrame(frame("fraCustomer"), false);
    tickAll(*chkAllCustomers_, &frmGeneralReports::chkAllCustomersClick);
}

// Empties the visible ID and the hidden number together, so that no number is left over from an
// earlier customer. fraCustFalse leaves both as they are.
void frmGeneralReports::fraCustTrue() {
    showFrame(frame("fraCust"), true);
    box("txtCustomer_ID").clear();
    box("txtCustomer_No").clear();
}

void frmGeneralReports::fraCustFalse() { showFrame(frame("fraCust"), false); }

void frmGeneralReports::fraVendorTrue() {
    showFrame(frame("fraVendor"), true);
    // txtVendorID belongs to the one-vendor frame fraVen, not to this range frame.
    box("txtVendorID").clear();
    tickAll(*chkAllVendors_, &frmGeneralReports::chkAllVendorsClick);
}

void frmGeneralReports::fraVendorFalse() {
    showFrame(frame("fraVendor"), false);
    box("txtVendorID").clear();
    tickAll(*chkAllVendors_, &frmGeneralReports::chkAllVendorsClick);
}

void frmGeneralReports::fraVenTrue() {
    showFrame(frame("fraVen"), true);
    box("txtVendorNO").clear();
    box("txtVendorID").clear();
}

// Hides the frame without disabling it; fraVenTrue enables it anyway.
void frmGeneralReports::fraVenfalse() {
    frame("fraVen").hide();
    box("txtVendorNO").clear();
    box("txtVendorID").clear();
}

void frmGeneralReports::fraItemTrue() { showFrame(frame("fraItem"), true); }
void frmGeneralReports::fraItemFalse() { showFrame(frame("fraItem"), false); }

void frmGeneralReports::fraBankTrue() {
    showFrame(frame("fraBank"), true);
    chkAllBanks_->setChecked(true);
    // Called directly and not through tickAll, so the bank ID is emptied even when the box was
    // already ticked.
    chkAllBanksClick();
}

void frmGeneralReports::fraBankFalse() {
    showFrame(frame("fraBank"), false);
    tickAll(*chkAllBanks_, &frmGeneralReports::chkAllBanksClick);
}

void frmGeneralReports::fraBAnktypetrue() {
    showFrame(frame("fraBankType"), true);
    // The type can be typed, so the text is emptied as well as the chosen row.
    cboBank_->setEditText({});
    cboBank_->setCurrentIndex(-1);
    cboBank_->show();
    cboBank_->setEnabled(true);
}

void frmGeneralReports::fraBAnktypefalse() { showFrame(frame("fraBankType"), false); }

void frmGeneralReports::fraVouchersTrue() {
    showFrame(frame("fraVouchers"), true);
    cboVoucher_->setEnabled(true);
    // Selects the first row in both combos, because a selection made by code does not send
    // activated and the prefix would not follow. With no voucher types there is no row to select.
    if (cboVoucher_->count() > 0) {
        cboVoucher_->setCurrentIndex(0);
        cboVoucherPrefix_->setCurrentIndex(0);
    }
}

void frmGeneralReports::fraVouchersFalse() {
    frame("fraVouchers").hide();
    cboVoucher_->setEnabled(false);
}

// Clears the authorities itself, since chkAuthorityClick, unlike the other all-box handlers,
// leaves the text in place.
void frmGeneralReports::fraAuthorityTrue() {
    showFrame(frame("FraAuthority"), true);
    for (const char* name : {"txtFromAuthorityCode", "txtToAuthorityCode", "TxtFromAuthority", "txtToAuthority"})
        box(name).clear();
    tickAll(*chkAuthority_, &frmGeneralReports::chkAuthorityClick);
    // Needed because tickAll returns early when the box is already ticked; the boxes and images
    // are then still put into the greyed state.
    switchBoxes(true, {"TxtFromAuthority", "txtToAuthority"}, {"imgFromAuthority", "imgToAuthority"});
}

void frmGeneralReports::fraAuthorityFalse() {
    showFrame(frame("FraAuthority"), false);
    tickAll(*chkAuthority_, &frmGeneralReports::chkAuthorityClick);
}

// ---- the all-boxes ----

void frmGeneralReports::tickAll(QCheckBox& box, void (frmGeneralReports::*clicked)()) {
    // An all-box already ticked is left alone and its handler does not run. Callers that need the
    // handler's effect in that case must bring it about themselves.
    if (box.isChecked()) return;
    box.setChecked(true);
    (this->*clicked)();
}

// Sets how the fields look and whether they can be used, never their text. With the all-box ticked
// the boxes take the button colour and are disabled along with their images; unticked, both come
// back.
void frmGeneralReports::switchBoxes(bool allTicked, const std::vector<const char*>& boxes,
                                    const std::vector<const char*>& images) {
    QPalette greyed = palette();
    greyed.setColor(QPalette::Base, palette().color(QPalette::Button));
    for (const char* name : boxes) {
        QLineEdit& shown = box(name);
        shown.setPalette(allTicked ? greyed : palette());
        shown.setEnabled(!allTicked);
    }
    for (const char* image : images) images_.at(image)->setEnabled(!allTicked);
}

// Empties the range on ticking and on unticking alike, so a range starts from empty boxes and a
// ticked all-box leaves no ID or number behind.
void frmGeneralReports::chkAllCustomersClick() {
    for (const char* name : kCustomerBoxes) box(name).clear();
    switchBoxes(chkAllCustomers_->isChecked(), {"txtCustIDFrom", "txtCustIDTo"}, {"imgCustFrom", "imgCustTo"});
}

void frmGeneralReports::chkAllVendorsClick() {
    for (const char* name : kVendorBoxes) box(name).clear();
    switchBoxes(chkAllVendors_->isChecked(), {"txtVenIDFrom", "txtVenIDTo"}, {"imgVenFrom", "imgVenTo"});
}

// The bank has a single visible box and no hidden number to clear with it.
void frmGeneralReports::chkAllBanksClick() {
    box("txtBankID").clear();
    switchBoxes(chkAllBanks_->isChecked(), {"txtBankID"}, {"imgBankLookup"});
}

// The chosen authorities stay in their boxes.
void frmGeneralReports::chkAuthorityClick() {
    switchBoxes(chkAuthority_->isChecked(), {"TxtFromAuthority", "txtToAuthority"},
                {"imgFromAuthority", "imgToAuthority"});
}

// ---- the budget rule ----

// The budget analysis keeps its pickers inside the chosen year, on the day the year starts (from)
// or ends (to) in each month.
void frmGeneralReports::budgetRule(bool from) {
    // Other reports, and a year with either end missing, leave the picker as the user set it.
    if (ReportRow != 8 || Text::Trim(ReportName) != "Budget Analysis Report" || !YearStartDate || !YearEndDate) return;
    Toolkit::DateField& picker = from ? *dtpFrom_ : *dtpTo_;
    // The clamp comes first and picks the month, then the day is set within it. For a year of 1
    // July 2023 to 30 June 2024, a starting date of 15 September 2023 becomes 1 September, and an
    // ending date of 10 February 2024 becomes 29 February, as that month has no 30th. An ending
    // date of 5 August 2024 is clamped to 30 June 2024. std::clamp requires that the year does not
    // start after it ends.
    Text::DateTime date = std::clamp(picker.value(), *YearStartDate, *YearEndDate);
    picker.setValue(withDay(date, (from ? *YearStartDate : *YearEndDate).day()));
}

}  // namespace Reports

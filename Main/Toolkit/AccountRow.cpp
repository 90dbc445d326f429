/*
 * Turns a typed account identity into the full account number a preference stores, through a
 * database lookup or the account picker. An event filter on the identity box starts the lookup on
 * Enter or on leaving; a miss empties the row and falls through to the picker, whose choice comes
 * back in the program's global Result fields. The number therefore follows the typed text only
 * once the row has been resolved, filled or cleared, not while the user types. The frame owns the
 * rows and their controls as Qt children and keeps plain pointers to them.
 */
#include "Main/Toolkit/AccountRow.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

std::optional<AccountMatch> FindAccountByIdentity(const std::string& identity) {
    const auto& globals = Program().Globals;
    auto db = Db::Connection::open(globals.ConnectionString);
    // Should several accounts share the identity, the order makes the lowest Account_No win.
    const Db::Recordset rs = db->query(
        "SELECT Account_No, Account_Name FROM Chart_Of_Accounts "
        "WHERE Account_Identity = ? AND Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Account_No",
        {identity, globals.CompanyPrefix, globals.BranchPrefix});
    if (rs.eof()) return std::nullopt;
    return AccountMatch{rs["Account_No"].toString(), rs["Account_Name"].toString()};
}

bool PickAccount(QWidget* parent) {
    Program().Globals.LookupCriteria = 0;
    return ShowCOALookup({}, parent);
}

AccountRow::AccountRow(AccountRowsFrame& frame, const AccountRowNames& names, BlankIdentity blank)
    : QObject(&frame),
      frame_(frame),
      blank_(blank),
      caption_(new QLabel(names.caption, &frame)),
      identity_(new QLineEdit(&frame)),
      numberBox_(new QLineEdit(&frame)),
      name_(new QLabel(&frame)),
      picture_(new QToolButton(&frame)) {
    identity_->setObjectName(names.identityBox);
    // Room for an identity of six digits with the box's frame and margins, however narrow the frame.
    identity_->setMinimumWidth(identity_->fontMetrics().horizontalAdvance(QString(6, QLatin1Char('8'))) + 12);
    numberBox_->setObjectName(names.numberBox);
    numberBox_->setReadOnly(true);
    numberBox_->hide();  // never typed into
    name_->setObjectName(names.nameLabel);
    name_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    name_->setMinimumWidth(260);
    picture_->setObjectName(names.picture);
    picture_->setAutoRaise(true);
    picture_->setFocusPolicy(Qt::NoFocus);  // a click leaves the identity box where it is
    closePicture();

    // Read once before adding, since the first addWidget raises rowCount and the four controls
    // must share one line. The number box stays out of the layout.
    const int line = frame.grid_->rowCount();
    frame.grid_->addWidget(caption_, line, 0);
    frame.grid_->addWidget(identity_, line, 1);
    frame.grid_->addWidget(picture_, line, 2);
    frame.grid_->addWidget(name_, line, 3);

    identity_->installEventFilter(this);
    picture_->installEventFilter(this);
    connect(picture_, &QToolButton::clicked, this, [this] { pick(); });
}

std::string AccountRow::identity() const { return identity_->text().toStdString(); }
std::string AccountRow::name() const { return name_->text().toStdString(); }

// Keeps number_ and the hidden box in step; number() reads number_, not the box.
void AccountRow::fill(const std::string& identity, const std::string& number, const std::string& name) {
    identity_->setText(ToQt(identity));
    number_ = number;
    numberBox_->setText(ToQt(number));
    name_->setText(ToQt(name));
}

void AccountRow::showStored(const std::string& number, const std::string& name) {
    // "DCHOAS11101" shows the identity "11101". A number of six characters or fewer shows a blank
    // identity, so dropNumberWithoutIdentity would then clear it at the next save.
    fill(number.size() > 6 ? number.substr(6) : std::string(), number, name);
}

void AccountRow::dropNumberWithoutIdentity() {
    if (identity_->text().isEmpty()) fill({}, {}, {});
}

void AccountRow::resolve() { resolve(Trigger::Enter); }

void AccountRow::resolve(Trigger trigger) {
    const std::string typed = Text::Trim(identity());
    if (typed.empty()) {
        // With Keeps, or with ClearsOnLeave on Enter, a blank box leaves number and name standing,
        // and no picker opens.
        if (blank_ == BlankIdentity::ClearsOnEnterOrLeave ||
            (blank_ == BlankIdentity::ClearsOnLeave && trigger == Trigger::Leave))
            fill({}, {}, {});
        return;
    }
    std::optional<AccountMatch> match;
    try {
        match = FindAccountByIdentity(typed);
    } catch (const std::exception& failure) {
        // The failure goes no further: match stays empty, so the row is cleared and the picker
        // opens as for an unknown identity.
        if (frame_.lookupFailed) frame_.lookupFailed(failure);
    }
    if (match) {
        number_ = match->accountNo;
        numberBox_->setText(ToQt(number_));
        name_->setText(ToQt(match->accountName));
        return;
    }
    // Cleared before the picker opens, so cancelling it leaves an empty row rather than the
    // previous account's number beside a wrong identity.
    fill({}, {}, {});
    pick();
}

void AccountRow::pick() {
    RestoreArrowPointer();
    auto& globals = Program().Globals;
    // The results are copied into the row before LookupSelected(false) is called.
    if (PickAccount(frame_.window())) fill(globals.Result1, globals.Result2, globals.Result3);
    globals.LookupSelected(false);
    closePicture();
    RestoreArrowPointer();
}

void AccountRow::setVisible(bool visible) {
    // The number box is left out so that showing the row does not reveal it.
    for (QWidget* control : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(identity_),
                             static_cast<QWidget*>(name_), static_cast<QWidget*>(picture_)})
        control->setVisible(visible);
}

void AccountRow::closePicture() { picture_->setIcon(QIcon(SharedPicture("ImgClosed"))); }

bool AccountRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::Enter) {
        picture_->setIcon(QIcon(SharedPicture("ImgOpen")));
    } else if (watched == identity_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            resolve(Trigger::Enter);
            // Consumes the key, so neither the line edit nor a dialog's default button acts on it
            // as well.
            return true;
        }
    } else if (watched == identity_ && event->type() == QEvent::FocusOut) {
        // Only a move within the form leaves the box; a dialog opening over it does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Without this test, the picker opened by resolve would take the focus and set off a
        // second resolve; the box's own context menu would do so too.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) resolve(Trigger::Leave);
    }
    return QObject::eventFilter(watched, event);
}

AccountRowsFrame::AccountRowsFrame(QWidget* parent) : QGroupBox("Accounts Posting Defaults", parent) {
    setObjectName("fraAccountsPostingDefaults");
    grid_ = new QGridLayout(this);
    // Without tracking, Qt reports moves only while a button is held, and a picture opened by
    // hovering would stay open.
    setMouseTracking(true);
}

AccountRow& AccountRowsFrame::addRow(const AccountRowNames& names, BlankIdentity blank) {
    // The row's constructor makes the frame its parent, which deletes it; rows_ holds pointers, so
    // returned references survive later additions.
    rows_.push_back(new AccountRow(*this, names, blank));
    return *rows_.back();
}

void AccountRowsFrame::mouseMoveEvent(QMouseEvent* event) {
    for (AccountRow* row : rows_) row->closePicture();
    QGroupBox::mouseMoveEvent(event);
}

}  // namespace Toolkit

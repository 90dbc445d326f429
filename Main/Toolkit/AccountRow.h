#pragma once
// One default account on a preference form: a caption, the identity box the user types the
// account's identity into, the account number kept out of sight, a bordered label with the
// account's name and a look-up picture that opens the account picker. Enter in the identity box,
// or leaving it, resolves the identity within the current company and branch; an identity that
// names no account there empties the row and opens the picker. The rows of a form lie in one
// AccountRowsFrame, which also closes every look-up picture when the mouse moves over it.

#include <QGroupBox>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Toolkit {

// The object names of a row's controls.
struct AccountRowNames {
    QString caption;
    QString identityBox;
    QString numberBox;  // hidden; the free-of-charge rows name theirs after their variable
    QString nameLabel;
    QString picture;
};

// What a blank identity does to its row; every other row keeps its number until the next save.
enum class BlankIdentity { Keeps, ClearsOnLeave, ClearsOnEnterOrLeave };

struct AccountMatch {
    std::string accountNo;
    std::string accountName;
};

// The account of the current company and branch whose identity is exactly the one given; none
// when there is no such account. A failing query throws.
std::optional<AccountMatch> FindAccountByIdentity(const std::string& identity);

// Opens the account picker over the whole chart of the branch (LookupCriteria 0); true when the
// user chose a row, which is then in Result1 (identity), Result2 (number) and Result3 (name).
bool PickAccount(QWidget* parent);

class AccountRowsFrame;

class AccountRow : public QObject {
    Q_OBJECT
public:
    AccountRow(AccountRowsFrame& frame, const AccountRowNames& names, BlankIdentity blank = BlankIdentity::Keeps);

    const std::string& number() const { return number_; }
    std::string identity() const;
    std::string name() const;

    // A stored number: the identity is the number from its 7th character on, the name is the
    // one given.
    void showStored(const std::string& number, const std::string& name);
    // Before a save: a row whose identity box is empty loses its number and name, so an emptied
    // identity saves an empty account.
    void dropNumberWithoutIdentity();
    // Resolves the typed identity as Enter does.
    void resolve();
    // The look-up picture's click.
    void pick();
    void setVisible(bool visible);
    void closePicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Trigger { Enter, Leave };
    void resolve(Trigger trigger);
    void fill(const std::string& identity, const std::string& number, const std::string& name);

    AccountRowsFrame& frame_;
    BlankIdentity blank_;
    QLabel* caption_;
    QLineEdit* identity_;
    QLineEdit* numberBox_;
    QLabel* name_;
    QToolButton* picture_;
    std::string number_;
};

// The frame "Accounts Posting Defaults" and its rows, top to bottom in the order added.
class AccountRowsFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit AccountRowsFrame(QWidget* parent = nullptr);

    AccountRow& addRow(const AccountRowNames& names, BlankIdentity blank = BlankIdentity::Keeps);
    const std::vector<AccountRow*>& rows() const { return rows_; }

    // How a failing identity lookup is told; afterwards the identity counts as not found.
    std::function<void(const std::exception& failure)> lookupFailed;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class AccountRow;
    QGridLayout* grid_;
    std::vector<AccountRow*> rows_;
};

// The account rows of a preference object, each bound to its account property.
template <class Preferences>
struct AccountBinding {
    AccountRow& row;
    std::string Preferences::*account;
};

// A row of a form's table: its controls, the property it shows and what a blank identity does.
template <class Preferences>
struct AccountRowEntry {
    AccountRowNames names;
    std::string Preferences::*account;
    BlankIdentity blank = BlankIdentity::Keeps;
};

// Adds the rows of the table to the frame, top to bottom.
template <class Preferences>
std::vector<AccountBinding<Preferences>> AddAccountRows(AccountRowsFrame& frame,
                                                        const std::vector<AccountRowEntry<Preferences>>& entries) {
    std::vector<AccountBinding<Preferences>> rows;
    for (const auto& entry : entries) rows.push_back({frame.addRow(entry.names, entry.blank), entry.account});
    return rows;
}

// Fills each row from its property with the name the object's Get_Account_Name gives; a row
// whose number is empty gets an empty name without a lookup. A failing row ends the filling
// unless skipFailedRows, when the row is left as it was.
template <class Preferences>
void ShowAccounts(const std::vector<AccountBinding<Preferences>>& rows, Preferences& preferences,
                  bool skipFailedRows = false) {
    for (const auto& bound : rows) {
        try {
            const std::string& number = preferences.*bound.account;
            bound.row.showStored(number, number.empty() ? std::string() : preferences.Get_Account_Name(number));
        } catch (...) {
            if (!skipFailedRows) throw;
        }
    }
}

// Drops the numbers of rows without an identity, then sets each property from its row.
template <class Preferences>
void StoreAccounts(const std::vector<AccountBinding<Preferences>>& rows, Preferences& preferences,
                   const std::function<std::string(const std::string&)>& adjust = {}) {
    for (const auto& bound : rows) {
        bound.row.dropNumberWithoutIdentity();
        preferences.*bound.account = adjust ? adjust(bound.row.number()) : bound.row.number();
    }
}

}  // namespace Toolkit

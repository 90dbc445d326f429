#pragma once
// The lookups the purchase document forms share (orders, receipts, invoices, cash purchases,
// returns): the vendors a document may name, the items and vendor items of a vendor, the started
// projects, the purchase tax codes and the processed orders with goods still to receive. Each
// lists the current company only and carries only program values in its SQL; a typed vendor code
// is checked against the same conditions as the vendor list.

#include <functional>
#include <optional>
#include <string>

#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/PartyFrame.h"

class QWidget;

namespace Toolkit {
class TextField;
}

namespace Purchase {

struct ListedVendor {
    std::string code;  // without the company prefix
    std::string name;
    std::string currencyCode;
};
// The active vendors of the home currency.
std::optional<ListedVendor> LookupVendor(QWidget* parent);
// The vendor list into the vendor frame's code (without the company prefix) and name, then `shown`
// runs; the frame's lookup picture closes after. Failures of the lookup are passed over.
void LookupVendorInto(Toolkit::PartyFrame& vendor, QWidget* parent, const std::function<void()>& shown);
// The vendor of that full code when the vendor list offers it; nothing for an unknown, inactive or
// foreign-currency one.
std::optional<ListedVendor> FindListedVendor(const std::string& fullVendorCode);

struct PickedItem {
    std::string code;  // without the company prefix
    std::string vendorItemCode;
    std::string name;
    std::string taxType;  // the item's: "Taxable" or another word
};
// The company's items: those the vendor has no code for, then those it has, with its code.
std::optional<PickedItem> LookupItemOfVendor(const std::string& fullVendorCode, QWidget* parent);
// The vendor's own codes of the company's items.
std::optional<PickedItem> LookupVendorItem(const std::string& fullVendorCode, QWidget* parent);
// The vendor's last price per base unit of the item under that vendor item code.
std::optional<double> VendorLastPrice(const std::string& fullVendorCode, const std::string& vendorItemCode,
                                      const std::string& fullItemCode);

struct PickedProject {
    std::string shown;  // from the eighth character
    std::string number;
};
std::optional<PickedProject> LookupStartedProject(QWidget* parent);

struct OpenOrder {
    std::string number;  // the full order number
    std::string date;
    std::string currencyCode;
};
// The processed, uncancelled local orders of the current company and branch with a line not
// wholly received.
std::optional<OpenOrder> LookupOpenOrder(QWidget* parent);

struct PickedVendor {
    std::string code;  // without the company prefix
    std::string fullCode;
    std::string name;
};
// The vendors of the current company with received lines of the current branch still to invoice.
std::optional<PickedVendor> LookupVendorWithReceipts(QWidget* parent);

struct UninvoicedOrder {
    std::string identity;  // from the eighth character
    std::string number;
    std::string date;
};
// The processed, uncancelled, uninvoiced local orders of the current company and branch that no
// goods received note refers to and that are not for fixed assets (an order without a type is
// for items).
std::optional<UninvoicedOrder> LookupUninvoicedOrder(QWidget* parent);
// The one of those orders whose number is the identity typed; nothing when none is.
std::optional<UninvoicedOrder> FindUninvoicedOrder(const std::string& identity);

}  // namespace Purchase

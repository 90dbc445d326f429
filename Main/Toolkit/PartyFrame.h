#pragma once
// The frame of a document's party, its customer or vendor: a group box holding the party's code
// (ten characters) with the lookup picture beside it, then the party's name, declared as fields of
// the form in that order. The form lays out whatever else the frame holds below them.

#include "Main/Toolkit/FieldFrame.h"

class QGroupBox;

namespace Toolkit {

class DocumentForm;
class LookupImage;
class TextField;

struct PartyFrameText {
    const char* caption;    // "Customer", "Vendor"
    const char* frameName;  // "fraCustomer"
    const char* codeBox;    // "txtCustomerCode"
    const char* lookup;     // "imgCustomerCode"
    const char* nameBox;    // "txtCustomerName"
    int nameLength = 0;     // 0: any
    bool nameShownOnly = false;
};

// The customer's frame as the sales documents name its boxes, and the vendor's as the purchases do.
constexpr PartyFrameText CustomerFrame(const char* frameName, int nameLength) {
    return {"Customer", frameName, "txtCustomerCode", "imgCustomerCode", "txtCustomerName", nameLength};
}
constexpr PartyFrameText VendorFrame(const char* frameName) {
    return {"Vendor", frameName, "txtVendorCode", "imgVendorCode", "txtVendorName", 100, true};
}

class PartyFrame {
public:
    PartyFrame(DocumentForm& form, const PartyFrameText& text);

    QGroupBox* frame;
    FieldFrame fields;
    TextField& code;
    LookupImage& lookup;
    TextField& name;
};

}  // namespace Toolkit

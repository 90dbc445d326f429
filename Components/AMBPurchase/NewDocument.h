#pragma once
// A purchase document's first save: the next temporary number of its series, its rows written
// under it, then the counter raised; a refusal of the rows leaves the counter as it was.

#include <string>

#include "Components/AMBSystem/DocumentNumbering.h"

namespace AMBPurchase {

// `writeRows` stores the document once `number` and `identity` hold its temporary number; False
// with errDesc (the counter's text when it cannot be drawn or raised).
template <class WriteRows>
bool SaveUnderTemporaryNumber(Db::Connection& db, const AMBSystem::DocumentSeries& series, std::string& number,
                              double& identity, std::string& errDesc, WriteRows&& writeRows) {
    AMBSystem::DocumentNumbering numbering(series);
    if (!numbering.drawTemporary(db)) {
        errDesc = numbering.ErrDesc();
        return false;
    }
    identity = numbering.identity();
    number = numbering.series().temporaryNumber(numbering.identity());
    if (!writeRows()) return false;
    if (numbering.complete(db)) return true;
    errDesc = numbering.ErrDesc();
    return false;
}

}  // namespace AMBPurchase

#pragma once
// A small trading book of company DC for the sales, purchase and inventory reports, January 2025:
// the processed documents of branch HO, and the documents that must never print in HO's January
// (another branch's, February's, an unprocessed one). The sales and purchase orders are saved and
// processed through their libraries; the other documents are written as their processing leaves
// them, and so is what those leave on the orders (quantities delivered and received, invoiced).
//
//   Sales    memo CHM1 of C2: 10 x 5.00 cash = 50.00 (05/01); CHM2 of C2: 2 x 30.00 by card = 60.00
//            (06/01); CHM3 of C1: 1 x 5.00 by cheque = 5.00 (07/01); invoice INV1 of C1: 4 x 25.00
//            + 5 % VAT of authority STATE = 105.00 (10/01), delivered by DEL1 from order SOR1.
//            Never in HO's January: CHM4 of branch BR (08/01), CHM5 of 01/02, CHM6 unprocessed;
//            invoice INV2 of C1 of 01/02 whose balance is a floating residue of a settled 40.00.
//   Orders   SOR1 of C1 (02/01): 10 ordered, 6 delivered (DEL1 4 invoiced on 04/01, DEL2 2 not
//            invoiced on 12/01); SOR2 of C2 (03/01): 3 ordered, nothing delivered; direct delivery
//            DDL1 of C2 (13/01): 1 not invoiced; SO3 of branch BR (03/01): 2 ordered, 1 delivered.
//   Purchase order LPO1 of V1 (03/01): 10 x 3.00, received 6 by GRN1 (04/01) and 2 by GRN2 (03/02),
//            invoiced by PIN1 for 18.00 (05/01); LPO2 of V2 (05/01): 4 x 20.00, nothing received;
//            cash purchase CPI1 of V2: 5 x 20.00 = 100.00 (06/01).
//   Items    A (Bolt): CHM1, CHM3, CHM4-6, SO3, LPO1 and its receipts and invoice; B (Nut): CHM2,
//            INV1, SOR1, SOR2, the deliveries, LPO2 and CPI1. Openings A 20 x 2.00 and B 10 x 25.00
//            (01/04/2024); return SRN1 of 1 A by C1 (02/02); the FIFO ledgers of both items in ID
//            order (A closes January at 15 for 36.00, both close at 17 and 6); service item Fitting.

#include "Platform/Database/Connection.h"

namespace TradingBook {

inline constexpr const char* kCustomer1 = "DCC1";  // "O'Neil Traders"
inline constexpr const char* kCustomer2 = "DCC2";  // "Gulf Traders"
inline constexpr const char* kVendor1 = "DCV1";    // "Acme Supplies"
inline constexpr const char* kVendor2 = "DCV2";    // "Bahrain Timber"
inline constexpr const char* kItemA = "DCIT1";     // "Bolt", FIFO, reorder level 20
inline constexpr const char* kItemB = "DCIT2";     // "Nut", FIFO, reorder level 5
inline constexpr const char* kService = "DCIT3";   // "Fitting", a service

void Make(Db::Connection& db);

}  // namespace TradingBook

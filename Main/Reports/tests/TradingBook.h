#pragma once
// A small trading book of company DC for the sales, purchase and inventory reports, January 2025:
// the documents of branch HO, each saved and processed through its library as its form does (so
// numbers follow HO's series from 1001, stock moves by FIFO and every posting balances), and the
// documents that must never print in HO's January (another branch's, February's, an unprocessed
// one).
//
//   Sales    memo CHM1001 of C2: 10 x 5.00 cash = 50.00 (05/01); CHM1002 of C2: 2 x 30.00 by card
//            = 60.00 (06/01); CHM1003 of C1: 1 x 5.00 by cheque = 5.00 (07/01); invoice INV1001 of
//            C1: 4 x 25.00 + 5 % VAT of authority STATE = 105.00 (10/01 16:45), billing DEL1001 of
//            order SOR1001. Never in HO's January: memo DCBRCHM4 of branch BR (08/01, rows: HO's
//            book has no series, chart or stock of BR), CHM1004 of 01/02, one left unprocessed
//            (09/01); invoice INV1002 of C1 of 01/02 billing DDL1002's 4 hours of Fitting at 10.00,
//            settled the same day by receipt REC1001 of 40.00.
//   Orders   SOR1001 of C1 (02/01): 10 ordered, 6 delivered (DEL1001 4 invoiced on 04/01, DEL1002
//            2 not invoiced on 12/01); SOR1002 of C2 (03/01): 3 ordered, nothing delivered; direct
//            delivery DDL1001 of C2 (13/01): 1 not invoiced; DCBRSOR3 of branch BR (03/01, rows):
//            2 ordered, 1 delivered.
//   Purchase order LPO1001 of V1 (03/01): 10 x 3.00, received 6 by GRN1001 (04/01) and 2 by
//            GRN1002 (03/02), 6 billed by PIV1001 for 18.00 (05/01), so not yet invoiced; LPO1002 of
//            V2 (05/01): 4 x 20.00, nothing received; cash purchase CAP1001 of V2: 5 x 20.00 =
//            100.00 (06/01).
//   Items    A (Bolt): CHM1001, CHM1003, CHM1004, the unprocessed memo, DCBRCHM4, DCBRSOR3, LPO1001
//            and its receipts and invoice; B (Nut): CHM1002, INV1001, the orders, deliveries,
//            LPO1002 and CAP1001. Openings IOB1001 A 20 x 2.00 and IOB1002 B 10 x 25.00
//            (01/04/2024, location "Store"); return SRT1001 of the 1 A of CHM1003 (02/02). A closes
//            January at 15 for 36.00; both close at 17 and 6; 2 A still on order. Service item
//            Fitting. Customers, vendors, items and the tax authority and code are made as their
//            forms make them.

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

// Goods brought back: 1 Nut of DEL1002, never invoiced (20/01); 1 Bolt sent back against PIV1001
// (25/01, with its debit memo where the branch raises one) and 1 against GRN1002, never invoiced
// (10/02), each at 3.00.
void BringBackUnbilledAndBilledGoods(Db::Connection& db);

// Bills the 4 Bolt of LPO1001 no invoice has billed, straight from the order (20/01, 12.00):
// the order is then invoiced in full.
void BillRestOfFirstOrder(Db::Connection& db);

}  // namespace TradingBook

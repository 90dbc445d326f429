#pragma once
// The columns of the cheque forms' grids, laid out by the stored layouts "Cheque Deposit" and
// "Cheque Register". Row 0 is the heading row; each later row is one PDC_Master item.

namespace Bank {

namespace DepositColumn {
inline constexpr int Tick = 1;
inline constexpr int DocumentNo = 2;
inline constexpr int ChequeNo = 3;
inline constexpr int ChequeDate = 4;
inline constexpr int CardName = 5;
inline constexpr int CardNo = 6;
inline constexpr int Amount = 7;
inline constexpr int DrawnOn = 8;
inline constexpr int PartyCode = 9;
inline constexpr int PartyName = 10;
inline constexpr int DepositBank = 11;  // shows the bank's Account_Name; its cell data is the Account_No
inline constexpr int PDCNo = 13;
}  // namespace DepositColumn

namespace RegisterColumn {
inline constexpr int ChequeDate = 1;
inline constexpr int DocumentNo = 2;
inline constexpr int ChequeNo = 3;
inline constexpr int DrawnOn = 4;
inline constexpr int CardName = 5;
inline constexpr int CardNo = 6;
inline constexpr int PartyName = 7;
inline constexpr int Amount = 8;
inline constexpr int Status = 9;  // the only column the user edits
inline constexpr int PartyCode = 10;
inline constexpr int Type = 11;
inline constexpr int DepositBank = 12;
inline constexpr int PDCNo = 13;
}  // namespace RegisterColumn

}  // namespace Bank

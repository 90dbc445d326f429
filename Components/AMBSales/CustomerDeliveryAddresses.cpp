/*
 * Saves and loads delivery addresses in Customer_Address, where customer code and address code
 * together pick a row. Create_Address writes out the object that Address points to, and
 * Get_Address fills that same object from one row. Get_Addresses rebuilds the whole Addresses
 * collection and moves Address along with it. Each method opens its own connection from
 * ConnectionString.
 */
#include "Components/AMBSales/Customer.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBSales {

// Serves new and existing addresses alike: the insert makes sure the row is there, then the update
// fills its columns. Both codes come from the Address object, not from the customer's own
// CustomerCode, so the caller must set them there first.
bool Customer::Create_Address() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Address is dereferenced without a test, so it must point to an object before the call.
        const AMBSales::CustomerAddress& a = *Address;
        auto db = Db::Connection::open(ConnectionString);
        // Insert and update share one transaction, so a row holding nothing but its two codes is
        // never committed on its own.
        Db::Transaction transaction(*db);
        // If the customer already has address 3, the insert does nothing and the update below
        // overwrites that row. The conflict clause needs a unique constraint or index over these
        // two columns.
        db->execute("INSERT INTO Customer_Address (Customer_Code, Address_Code) VALUES (?, ?) "
                    "ON CONFLICT (Customer_Code, Address_Code) DO NOTHING",
                    {a.CustomerCode, a.AddressCode});
        AMBSystem::RowWriter()
            .set("Address_Desc", a.AddressDesc)
            .set("Company_Prefix", a.CompanyPrefix)
            .set("Customer_Address", AMBSystem::TextOrNull(a.CustomerAddress))
            .set("Customer_City", AMBSystem::TextOrNull(a.CustomerCity))
            .set("Customer_State", AMBSystem::TextOrNull(a.CustomerState))
            .set("Customer_Postal", AMBSystem::TextOrNull(a.CustomerPostal))
            .set("Country_ID", a.CountryID)
            .set("Customer_Country", AMBSystem::TextOrNull(a.CountryName))
            .set("Customer_Phone", AMBSystem::TextOrNull(a.CustomerPhone))
            .set("Customer_Fax", AMBSystem::TextOrNull(a.CustomerFax))
            .set("Customer_Email", AMBSystem::TextOrNull(a.CustomerEmail))
            .set("Customer_Contact_Name", AMBSystem::TextOrNull(a.ContactName))
            .set("Customer_Contact_Phone", AMBSystem::TextOrNull(a.ContactPhone))
            .set("Last_Update", LastUpdate)
            .update(*db, "Customer_Address", {"Customer_Code", "Address_Code"}, {a.CustomerCode, a.AddressCode});
        transaction.commit();
        return true;
    });
}

// Looks the address up under the customer's own CustomerCode together with the given address code.
bool Customer::Get_Address(const std::string& PAddressCode) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        const Db::Recordset row = db->query(
            "SELECT * FROM Customer_Address WHERE Customer_Code = ? AND Address_Code = ?", {CustomerCode, PAddressCode});
        // This return comes before Address is touched, so a failed lookup leaves its earlier
        // values in place.
        if (row.empty()) return fail("Address " + PAddressCode + " Does Not Exist For This Customer");
        AMBSales::CustomerAddress& a = *Address;
        a.CustomerCode = row["Customer_Code"].toString();
        a.AddressCode = row["Address_Code"].toString();
        a.AddressDesc = row["Address_Desc"].toString();
        a.CountryID = row["Country_ID"].toInt();
        a.CompanyPrefix = row["Company_Prefix"].toString();
        AMBSystem::CopyText(row, "Customer_Address", a.CustomerAddress);
        AMBSystem::CopyText(row, "Customer_City", a.CustomerCity);
        AMBSystem::CopyText(row, "Customer_State", a.CustomerState);
        AMBSystem::CopyText(row, "Customer_Postal", a.CustomerPostal);
        AMBSystem::CopyText(row, "Customer_Phone", a.CustomerPhone);
        AMBSystem::CopyText(row, "Customer_Fax", a.CustomerFax);
        AMBSystem::CopyText(row, "Customer_Email", a.CustomerEmail);
        AMBSystem::CopyText(row, "Customer_Contact_Name", a.ContactName);
        AMBSystem::CopyText(row, "Customer_Contact_Phone", a.ContactPhone);
        return true;
    });
}

bool Customer::Get_Addresses() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Recordset rows =
            db->query("SELECT * FROM Customer_Address WHERE Customer_Code = ? ORDER BY Address_Code", {CustomerCode});
        // Clearing waits until the query has succeeded, so a query that throws leaves the old
        // entries standing. A customer without addresses ends with an empty collection and a true
        // result, and Address keeps what it pointed to.
        Addresses->Clear();
        for (int count = 1; !rows.eof(); rows.moveNext(), ++count) {
            // Three rows get the Key values "1", "2" and "3". That is only a field of the address:
            // no sKey is passed, so the entries are found by position, and Item("2") would throw.
            // After the loop Address is the last entry added.
            Address = Addresses->Add(std::to_string(count), rows["Customer_Code"].toString(),
                                     rows["Address_Code"].toInt(), rows["Address_Desc"].toString(),
                                     rows["Customer_Address"].toString(), rows["Customer_City"].toString(),
                                     rows["Customer_State"].toString(), rows["Customer_Postal"].toString(),
                                     rows["Country_ID"].toInt(), rows["Customer_Phone"].toString(),
                                     rows["Customer_Fax"].toString(), rows["Customer_Email"].toString(),
                                     rows["Customer_Contact_Name"].toString(),
                                     rows["Customer_Contact_Phone"].toString(), rows["Company_Prefix"].toString());
        }
        return true;
    });
}

}  // namespace AMBSales

#pragma once
// A customer's delivery address as a plain holder of values, and an ordered collection of them
// with optional lookup keys. Neither touches a table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AMBSales {

int32_t NextAddressDebugId();

// No constructor of its own, so that the street-address member may carry the class's name.
class CustomerAddress {
public:
    std::string CustomerCode;  // company prefix + customer code
    std::string AddressCode;   // a whole number kept as text
    std::string AddressDesc;
    std::string CustomerAddress;
    std::string CustomerCity;
    std::string CustomerState;
    std::string CustomerPostal;
    std::string CountryName;
    std::string CustomerPhone;
    std::string CustomerFax;
    std::string CustomerEmail;
    std::string ContactName;
    std::string ContactPhone;
    std::string CompanyPrefix;
    int32_t CountryID = 0;
    std::string Key;  // given by the collection's Add

    // Rises by one for every address made while the program runs, whatever thread makes it.
    int32_t ClassDebugID() const { return classDebugId_; }

private:
    int32_t classDebugId_ = NextAddressDebugId();
};

class CustomerAddresses {
public:
    using Entry = std::shared_ptr<AMBSales::CustomerAddress>;

    // Appends a new address holding the values, under the lookup key sKey when it is not empty.
    // std::invalid_argument when sKey is in the collection already; nothing is added then.
    Entry Add(const std::string& Key, const std::string& CustomerCode, int32_t AddressCode,
              const std::string& AddressDesc, const std::string& CustomerAddress, const std::string& CustomerCity,
              const std::string& CustomerState, const std::string& CustomerPostal, int32_t CountryID,
              const std::string& CustomerPhone, const std::string& CustomerFax, const std::string& CustomerEmail,
              const std::string& ContactName, const std::string& ContactPhone, const std::string& CompanyPrefix,
              const std::string& CountryName = {}, const std::string& sKey = {});

    // By position counted from 1, or by lookup key; std::out_of_range when there is none.
    AMBSales::CustomerAddress& Item(int32_t position) const;
    AMBSales::CustomerAddress& Item(const std::string& key) const;
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    void Remove(int32_t position);
    void Remove(const std::string& key);
    void Clear();

    // The entries in order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    size_t indexOf(int32_t position) const;
    size_t indexOf(const std::string& key) const;

    std::vector<Entry> entries_;
    std::vector<std::string> keys_;  // beside entries_, empty where an entry has no lookup key
};

}  // namespace AMBSales

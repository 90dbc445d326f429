/*
 * Keeps an ordered collection of addresses in two parallel vectors, with an entry and its lookup
 * key at the same index. Add, Remove and Clear therefore change both vectors together. Callers
 * name an entry by position or by key, and the indexOf overloads turn either into a zero-based
 * index or throw before anything is touched.
 */
#include "Components/AMBSales/CustomerAddress.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace AMBSales {

// The first call returns 1, and the atomic increment keeps two threads from getting the same
// number.
int32_t NextAddressDebugId() {
    static std::atomic<int32_t> counter{0};
    return ++counter;
}

CustomerAddresses::Entry CustomerAddresses::Add(
    const std::string& Key, const std::string& CustomerCode, int32_t AddressCode, const std::string& AddressDesc,
    const std::string& CustomerAddress, const std::string& CustomerCity, const std::string& CustomerState,
    const std::string& CustomerPostal, int32_t CountryID, const std::string& CustomerPhone,
    const std::string& CustomerFax, const std::string& CustomerEmail, const std::string& ContactName,
    const std::string& ContactPhone, const std::string& CompanyPrefix, const std::string& CountryName,
    const std::string& sKey) {
    // An empty sKey skips the check, since many entries may go without a lookup key.
    if (!sKey.empty() && std::find(keys_.begin(), keys_.end(), sKey) != keys_.end())
        throw std::invalid_argument("Key is already associated with an element of this collection: " + sKey);
    auto address = std::make_shared<AMBSales::CustomerAddress>();
    address->Key = Key;
    address->CustomerCode = CustomerCode;
    address->AddressCode = std::to_string(AddressCode);
    address->AddressDesc = AddressDesc;
    address->CustomerAddress = CustomerAddress;
    address->CustomerCity = CustomerCity;
    address->CustomerState = CustomerState;
    address->CustomerPostal = CustomerPostal;
    address->CountryID = CountryID;
    address->CustomerPhone = CustomerPhone;
    address->CustomerFax = CustomerFax;
    address->CustomerEmail = CustomerEmail;
    address->ContactName = ContactName;
    address->ContactPhone = ContactPhone;
    address->CompanyPrefix = CompanyPrefix;
    address->CountryName = CountryName;
    entries_.push_back(address);
    keys_.push_back(sKey);
    // The caller shares the stored entry, so a change made through this pointer shows in the
    // collection.
    return address;
}

size_t CustomerAddresses::indexOf(int32_t position) const {
    // With three entries, positions 1 to 3 give indexes 0 to 2, while 0 and 4 throw.
    if (position < 1 || position > Count())
        throw std::out_of_range("No address at position " + std::to_string(position));
    return static_cast<size_t>(position - 1);
}

size_t CustomerAddresses::indexOf(const std::string& key) const {
    // An empty key counts as not found; searching for it would hit the first entry stored without
    // one.
    const auto found = key.empty() ? keys_.end() : std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) throw std::out_of_range("No address under the key " + key);
    return static_cast<size_t>(found - keys_.begin());
}

CustomerAddress& CustomerAddresses::Item(int32_t position) const { return *entries_[indexOf(position)]; }
CustomerAddress& CustomerAddresses::Item(const std::string& key) const { return *entries_[indexOf(key)]; }

// Later entries move up: after Remove(1), the former position 2 answers to 1.
void CustomerAddresses::Remove(int32_t position) {
    const size_t at = indexOf(position);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
}

// The added 1 undoes the subtraction in the position overload.
void CustomerAddresses::Remove(const std::string& key) { Remove(static_cast<int32_t>(indexOf(key) + 1)); }

void CustomerAddresses::Clear() {
    entries_.clear();
    keys_.clear();
}

}  // namespace AMBSales

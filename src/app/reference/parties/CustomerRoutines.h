#pragma once

#include "app/data/Records.h"

#include <set>

/// All that is known of a party, without the ids of its row, as one text: parties with equal texts are the same.
QString CustomerToText(const CDBCustomer& customer);
/// Case and blanks count.
bool CustomersDiffer(const CDBCustomer& first, const CDBCustomer& second);

/// The rows of `customers` that describe one party.
struct CCustomerGroup {
    CDBCustomer Customer; ///< the first of them
    std::set<int> CustomerIds;
};

/// The named parties of the contracts of an organisation and two levels of its branches, less the rows that are
/// hidden for it.
std::vector<CCustomerGroup> DBLoadKnownCustomers(int of_id);
